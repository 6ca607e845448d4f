// Every screen's controls as the screens' tables give them: name, kind, text,
// place and size (twips / 15 pixels), font, colour and visibility after load.
#include "screen_fixture.h"

#include "fixtures.h"
#include "platform_recorder.h"
#include "screens/about_box.h"
#include "screens/font_substitutes.h"
#include "screens/form_g.h"
#include "screens/form_n.h"
#include "screens/form_p.h"
#include "screens/form_v.h"
#include "screens/line_shape.h"

#include <QCheckBox>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>

namespace {

// Compares the built screens with tables of expected windows, controls, colours, alignment and
// lines. initTestCase() builds the five screens once and keeps them in a map under their names;
// each _data function lists expected values, and the test of the same name without the suffix
// looks up the screen, finds the control on it and compares. Places in the tables are in twips,
// which are divided by 15 to give pixels. The screens are shared by all tests and never shown, so
// a test should only read them: a change made in one would be seen by those after it.
int Pixels(int twips) {
    return twips / 15;
}

// Each of the four numbers is converted by itself, with any remainder dropped. PlaceOf(8760, 120,
// 1215, 375) gives a rectangle at 584, 8 that is 81 wide and 25 high.
QRect PlaceOf(int left, int top, int width, int height) {
    return {Pixels(left), Pixels(top), Pixels(width), Pixels(height)};
}

// Reads the text by the control's base class, so a class derived from a Qt one is covered by its
// parent's branch.
QString TextOf(const QWidget* control) {
    if (auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    // The abstract button class takes in push buttons and check boxes alike.
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (auto* line = qobject_cast<const QLineEdit*>(control))
        return line->text();
    if (auto* box = qobject_cast<const QPlainTextEdit*>(control))
        return box->toPlainText();
    // Folder lists, scroll bars and other controls without a single text give an empty string,
    // which is what their table rows expect.
    return {};
}

} // namespace

// Holds the screens for the whole run. There is no init() or cleanup() between tests, so building
// and releasing happen once, in initTestCase() and cleanupTestCase().
class TestScreenControls : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    // Marks the one row whose text depends on the temporary folder; controls() compares that row
    // with the folder's real path instead.
    const QString StartingFolderText = QStringLiteral("{the starting folder}");
    std::unique_ptr<PlatformRecorder> recorder;
    // Owns the screens. The key is the screen's object name, which windows() checks, and also the
    // first part of the keys in centred().
    std::map<QString, std::unique_ptr<QWidget>> screens;

    // Looks up with at(), so a misspelt name in a table throws instead of adding an empty entry to
    // the map.
    QWidget* screen(const QString& name) { return screens.at(name).get(); }

private slots:
    void initTestCase() {
        QVERIFY(folder.isValid());
        // The path line on FormV is expected to show this folder, so it becomes the current one
        // before that screen is built.
        QDir::setCurrent(folder.path());
        recorder = std::make_unique<PlatformRecorder>();
        // As the program starts: the screens' typefaces find their stand-ins.
        InstallFontSubstitutes();
        // The four album screens are built on the global Album, so it is reset before the first of
        // them.
        ResetToFreshStart(folder.path());
        screens["FormV"] = std::make_unique<FormV>(Album);
        screens["FormN"] = std::make_unique<FormN>(Album);
        screens["FormP"] = std::make_unique<FormP>(Album);
        screens["FormG"] = std::make_unique<FormG>(Album);
        screens["frmAbout"] = std::make_unique<AboutBox>();
        // The map owns each screen through a unique_ptr. If closing also deleted the widget, the
        // map would be left with a dangling pointer and delete it again.
        for (auto& [name, widget] : screens)
            widget->setAttribute(Qt::WA_DeleteOnClose, false);
    }

    // The screens go first, while the recorder is still there, and the recorder after them.
    void cleanupTestCase() {
        screens.clear();
        recorder.reset();
    }

    void windows_data() {
        QTest::addColumn<QString>("screenName");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("client");
        // The size is that of the client area, without the frame: 10050 by 6570 twips is 670 by
        // 438 pixels.
        QTest::newRow("FormV") << "FormV"
                               << " Генератор фотоальбома (Выбор)"
                               << QSize(Pixels(10050), Pixels(6570));
        QTest::newRow("FormN") << "FormN"
                               << " Генератор фотоальбома (Настройка)"
                               << QSize(Pixels(9705), Pixels(7800));
        QTest::newRow("FormP") << "FormP"
                               << " Генератор фотоальбома (Подготовка)"
                               << QSize(Pixels(10365), Pixels(7095));
        QTest::newRow("FormG") << "FormG"
                               << " Фотоальбом (Генерация)" << QSize(Pixels(10035), Pixels(6405));
        QTest::newRow("frmAbout") << "frmAbout"
                                  << "О программе" << QSize(Pixels(5730), Pixels(3810));
    }

    void windows() {
        QFETCH(QString, screenName);
        QFETCH(QString, caption);
        QFETCH(QSize, client);
        QWidget* window = screen(screenName);
        // The object name has to equal the key under which the test stored the screen.
        QCOMPARE(window->objectName(), screenName);
        QCOMPARE(window->windowTitle(), caption);
        QCOMPARE(window->size(), client);
        // With the minimum and the maximum both equal to the size, the window cannot be resized.
        QCOMPARE(window->minimumSize(), client);
        QCOMPARE(window->maximumSize(), client);
        QVERIFY(window->windowIcon().availableSizes().contains(QSize(32, 32)));
    }

    // One row for each control checked. The visible column tells whether the control shows right
    // after its screen is built, before the user changes anything.
    void controls_data() {
        QTest::addColumn<QString>("screenName");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("family");
        QTest::addColumn<double>("size");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("visible");
        // The defaults describe a visible control in MS Sans Serif 8.25, not bold, so a row names
        // only what differs. Arguments go by position: to give visible, a row has to give family,
        // size and bold too.
        const auto row = [](const char* screenName, const char* name, const char* kind,
                            const QString& text, QRect place, const char* family = "MS Sans Serif",
                            double size = 8.25, bool bold = false, bool visible = true) {
            // The row is tagged with screen and control, such as "FormV Label1", so a failure
            // names the control at once.
            QTest::addRow("%s %s", screenName, name)
                << QString::fromLatin1(screenName) << QString::fromLatin1(name)
                << QString::fromLatin1(kind) << text << place << QString::fromLatin1(family) << size
                << bold << visible;
        };
        const char* Arial = "Arial";
        const char* Sans = "MS Sans Serif";

        // In pixels this is 56, 8 with a size of 505 by 33.
        row("FormV", "Label1", "QLabel", "Генератор Фотоальбома", PlaceOf(840, 120, 7575, 495),
            Arial, 18, true);
        row("FormV", "Command1", "QPushButton", "О программе", PlaceOf(8760, 120, 1215, 375));
        row("FormV", "Label6", "QLabel", "Выбери", PlaceOf(120, 840, 1575, 495), Arial, 12, true);
        row("FormV", "Command2", "QPushButton", "Настроить", PlaceOf(1920, 720, 1695, 495), Arial,
            12, true);
        row("FormV", "Command3", "QPushButton", "Подготовить", PlaceOf(3840, 720, 2055, 495), Arial,
            12, true);
        row("FormV", "Command4", "QPushButton", "Сгенерировать", PlaceOf(6120, 720, 2415, 495),
            Arial, 12, true);
        row("FormV", "Command5", "QPushButton", "Выйти", PlaceOf(8760, 720, 1215, 495), Arial,
            14.25, true);
        // The kind is the exact class name, here the project's own list class; its text is empty
        // because TextOf() reads none from it.
        row("FormV", "Dir1", "FolderList", "", PlaceOf(120, 1440, 2535, 1665));
        row("FormV", "Text2", "QLineEdit", "Мой фотоальбом", PlaceOf(3000, 1440, 4935, 495), Sans,
            12, true);
        row("FormV", "Label3", "QLabel", " < Введи название", PlaceOf(8160, 1560, 1695, 375));
        // An empty family tells controls() to skip all the font checks for this row, size and
        // weight included.
        row("FormV", "Image1", "QLabel", "", PlaceOf(3000, 2160, 4935, 3375), "");
        row("FormV", "Label5", "QLabel",
            "Выбери папку с фотографиями, которые ты хочешь поместить в свой альбом и дай ему "
            "(альбому) название.",
            PlaceOf(8160, 2280, 1695, 2295), Sans, 9.75);
        // The lists are a pixel taller than designed: their bottom lines then
        // fall on whole pixels at one and a half times the size, where their
        // scroll bars would otherwise paint over them.
        row("FormV", "File1", "FileList", "", PlaceOf(240, 3480, 2415, 2055));
        row("FormV", "Label4", "QLabel", "Альбом будет тут", PlaceOf(8400, 4680, 1335, 615), Sans,
            12, true);
        row("FormV", "Drive1", "DriveList", "", PlaceOf(120, 5880, 2415, 315));
        // The path line names the starting folder, which the load chooses.
        row("FormV", "Text1", "QLineEdit", StartingFolderText, PlaceOf(3000, 5880, 6855, 375), Sans,
            8.25, true);

        row("FormN", "Label1", "QLabel", "Генератор фотоальбома ", PlaceOf(600, 120, 7455, 495),
            Arial, 18, true);
        row("FormN", "Command1", "QPushButton", "Выбрать", PlaceOf(480, 840, 1935, 495), Arial, 12,
            true);
        row("FormN", "Label8", "QLabel", "Настрой", PlaceOf(3600, 840, 1215, 495), Arial, 14.25,
            true);
        row("FormN", "Command2", "QPushButton", "Подготовить", PlaceOf(6120, 840, 2055, 495), Arial,
            12, true);
        // The check box starts ticked, as designedTicks() confirms, and the two labels after it
        // share one area: the one about file names shows and the one about typing the texts is
        // hidden.
        row("FormN", "Check2", "WrappingCheckBox", "Использовать  для комментария к фото имя файла",
            PlaceOf(360, 2160, 3015, 855), Arial, 12, true);
        row("FormN", "Label5", "QLabel",
            "Название и комментарий к фото могут быть в имени файла в формате: "
            "Название#Комментарий.jpg иначе имя файла будет использовано для комментария.Всего не "
            "более 255 символов.",
            PlaceOf(4680, 1800, 3615, 1455), Arial, 9.75);
        row("FormN", "Label4", "QLabel",
            "Названия для фото и комментарий к ним нужно будет вводить в программе",
            PlaceOf(4680, 2040, 3015, 975), Arial, 9.75, false, false);
        // Also ticked at the start, so the label about an album inside the source folder shows,
        // while the one about renaming that folder is hidden.
        row("FormN", "Check3", "WrappingCheckBox",
            "Папку и исходные изображения в ней оставить без изменений",
            PlaceOf(480, 3600, 3135, 1095), Arial, 12, true);
        row("FormN", "Label6", "QLabel",
            "Альбом будет создан внутри исходной папки с названием темы альбома.",
            PlaceOf(4680, 3600, 3495, 735), Arial, 9.75);
        // Starts at the same corner as Label6, so only one of the two can be visible at a time.
        row("FormN", "Label7", "QLabel",
            "Альбом будет создан в исходной папке, она будет переименована согласно названия "
            "альбома, исходные названия фото будут изменены.",
            PlaceOf(4680, 3600, 3735, 975), Arial, 9.75, false, false);
        // Starts unticked, so the label about prepared images and thumbnails is hidden and the one
        // about free sizes shows.
        row("FormN", "Check1", "WrappingCheckBox", "С миниатюрами. (Для WEB - страниц)",
            PlaceOf(480, 5160, 3015, 735), Arial, 12, true);
        // Taller than 1215 twips, which holds five of the text's six lines.
        row("FormN", "Label3", "QLabel",
            "Подготовленные изображения в исходной папке найдены. Их примерный рамер должен быть: "
            "основных - 600x450, а миниатюр 150x110. ( Подробные разяснения в описании к "
            "программе). ",
            PlaceOf(4560, 4920, 3735, 1440), Arial, 9.75, false, false);
        row("FormN", "Label2", "QLabel",
            "Размеры изображений могут быть произвольными по высоте и ширине",
            PlaceOf(4560, 5040, 3495, 495), Arial, 9.75);
        row("FormN", "Check4", "WrappingCheckBox", "Уменьшить фотографии для WEB",
            PlaceOf(480, 6600, 3015, 735), Arial, 12, true);
        // Shares its rectangle with Label10 in the next row. After loading this one shows and
        // Label10, which says the choice is not available, is hidden.
        row("FormN", "Label9", "QLabel",
            "Фотографии будут уменьшены до размера страниц альбома, без сведений о месте съёмки. "
            "Исходные фото не изменятся.",
            PlaceOf(4560, 6600, 3735, 975), Arial, 9.75);
        row("FormN", "Label10", "QLabel",
            "Недоступно: уменьшенные фотографии заменили бы исходные, а в этом режиме фото "
            "остаются как есть.",
            PlaceOf(4560, 6600, 3735, 975), Arial, 9.75, false, false);

        row("FormP", "Command1", "QPushButton", "Выбрать", PlaceOf(240, 600, 1575, 495), Arial, 12,
            true);
        row("FormP", "Command2", "QPushButton", "Настроить", PlaceOf(2160, 600, 1575, 495), Arial,
            12, true);
        row("FormP", "Label2", "QLabel", "Подготовь", PlaceOf(4200, 720, 1575, 495), Arial, 14.25,
            true);
        row("FormP", "Command3", "QPushButton", "Сгенерировать", PlaceOf(6240, 600, 2175, 495),
            Arial, 12, true);
        row("FormP", "Command4", "QPushButton", "Выйти", PlaceOf(8760, 600, 1215, 495), Arial,
            14.25, true);
        row("FormP", "Label1", "QLabel", "Генератор фотоальбома", PlaceOf(1080, 0, 7335, 495), Sans,
            18, true);
        row("FormP", "Image1", "QLabel", "", PlaceOf(240, 1560, 6015, 3975), "");
        row("FormP", "Label7", "QLabel", "Список фото в альбоме", PlaceOf(6480, 1440, 2535, 255),
            Sans, 9.75);
        row("FormP", "List1", "PhotoPlaceList", "", PlaceOf(6480, 1920, 2535, 1995), Sans, 9.75,
            true);
        row("FormP", "Command5", "QPushButton", "Вверх", PlaceOf(9240, 1800, 855, 615), Sans, 9.75,
            true);
        row("FormP", "Label6", "QLabel", "Место в списке", PlaceOf(9240, 2640, 855, 495), Sans,
            8.25, true);
        row("FormP", "Command6", "QPushButton", "Вниз", PlaceOf(9240, 3360, 855, 615), Sans, 9.75,
            true);
        row("FormP", "Label4", "QLabel", "Краткий комментарий", PlaceOf(6240, 4200, 2775, 255),
            Sans, 9.75);
        // No photos are prepared in these tests, and the comment box is then expected to hold the
        // word "Text2", its own name, while the title box Text1 is empty.
        row("FormP", "Text2", "QPlainTextEdit", "Text2", PlaceOf(6480, 4560, 3615, 2295), Arial,
            9.75, true);
        row("FormP", "Image2", "QLabel", "", PlaceOf(4920, 4560, 1335, 975), "");
        row("FormP", "Label5", "QLabel", "Миниатюра", PlaceOf(5040, 5640, 1215, 255));
        row("FormP", "Label3", "QLabel", "Название фотографии", PlaceOf(120, 5880, 2415, 255), Sans,
            9.75);
        row("FormP", "Text1", "QLineEdit", "", PlaceOf(120, 6240, 6135, 615), Arial, 9.75, true);

        row("FormG", "Label3", "QLabel", "Список", PlaceOf(360, 360, 1695, 375), Sans, 13.5, true);
        // The photo titles and the album title are expected to be empty here, since the tests fill
        // in neither photos nor an album title.
        row("FormG", "Label4", "QLabel", "", PlaceOf(360, 1320, 1815, 615), Sans, 9.75, true);
        row("FormG", "Image1", "QLabel", "", PlaceOf(360, 2160, 1815, 1215), "");
        row("FormG", "Label5", "QLabel", "", PlaceOf(480, 3720, 1695, 615), Sans, 9.75, true);
        row("FormG", "Image2", "QLabel", "", PlaceOf(360, 4560, 1815, 1215), "");
        row("FormG", "Label1", "QLabel", "", PlaceOf(2760, 480, 6975, 855), Arial, 18, true);
        row("FormG", "Label2", "QLabel", "Фотоальбом", PlaceOf(4920, 1800, 2655, 375), Sans, 12,
            true);
        row("FormG", "Command1", "QPushButton", "Создать", PlaceOf(2880, 2040, 1455, 615), Sans,
            13.5, true);
        row("FormG", "Label6", "QLabel", "Краткая справка", PlaceOf(4560, 2400, 3375, 375), Sans,
            9.75, true);
        row("FormG", "Text1", "QPlainTextEdit", "Этот альбом показывает и рассказывает о ...",
            PlaceOf(2880, 3000, 6615, 1935), Arial, 9.75, true);
        // The result stands between the line and the footer, covering neither.
        row("FormG", "Label10", "QLabel", "", PlaceOf(2640, 5190, 7095, 765), Arial, 9.75, true);
        // Starts at 5970 twips, one pixel below the result label, which ends at 5190 + 765 = 5955.
        // Making that label taller would bring it over this line.
        row("FormG", "Label7", "QLabel", "Этот альбом создан с помощью программы KADRIX",
            PlaceOf(2880, 5970, 6855, 315), Sans, 12);
        row("FormG", "Label9", "QLabel", "Выбери       фон", PlaceOf(7560, 1560, 855, 735), Arial,
            9.75, true);
        // The three bars are 17 pixels wide and start 22 pixels apart, at 590, 612 and 634, which
        // leaves gaps of 5 pixels.
        row("FormG", "VScroll1", "QScrollBar", "", PlaceOf(8850, 1320, 255, 990), "");
        row("FormG", "VScroll2", "QScrollBar", "", PlaceOf(9180, 1320, 255, 990), "");
        row("FormG", "VScroll3", "QScrollBar", "", PlaceOf(9510, 1320, 255, 990), "");
        row("FormG", "Label8", "QLabel", "Крас-Зел-Син", PlaceOf(8760, 2640, 1095, 255));

        row("frmAbout", "picIcon", "QLabel", "", PlaceOf(240, 240, 540, 540), "");
        row("frmAbout", "m1", "QLabel", "Генератор фотоальбома", PlaceOf(1080, 240, 3885, 480),
            Sans, 12, true);
        row("frmAbout", "mVersion", "QLabel", "Version 1.1", PlaceOf(1050, 780, 3885, 225));
        row("frmAbout", "lblDescription", "QLabel",
            "Программа предназначена для создания фотоальбома в виде WEB-страниц.",
            PlaceOf(1080, 1125, 3885, 690));
        row("frmAbout", "cmdOK", "QPushButton", "OK", PlaceOf(4245, 2880, 1260, 345));
    }

    // Checks one control against its row, going from the class and text to the place, the font and
    // the visibility.
    void controls() {
        QFETCH(QString, screenName);
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(QRect, place);
        QFETCH(QString, family);
        QFETCH(double, size);
        QFETCH(bool, bold);
        QFETCH(bool, visible);
        // Looked up as a plain QWidget so that one call serves every kind of control; the class is
        // compared separately below.
        QWidget* control = Find<QWidget>(screen(screenName), name);
        QVERIFY(control);
        // This is the name of the control's own class, so a plain QCheckBox would not pass for a
        // WrappingCheckBox, though it could do the same work.
        QCOMPARE(control->metaObject()->className(), kind);
        // The expected path has a closing slash and the platform's own separators, so it reads
        // with backslashes on Windows.
        QCOMPARE(TextOf(control),
                 text == StartingFolderText ? QDir::toNativeSeparators(folder.path() + '/') : text);
        // The geometry is relative to the control's parent, so the table's places hold for
        // controls placed directly on their screen.
        QCOMPARE(control->geometry(), place);
        // Pictures and bars show no text, so their font does not matter.
        if (!family.isEmpty()) {
            // The screens are never shown, so polishing, which can still change a widget's font,
            // is asked for before the font is read.
            control->ensurePolished();
            // Drawn in the table's typeface as the desktop has it, and asked
            // for by a name the desktop has: a missing typeface is searched
            // for through the desktop's fallbacks at every size.
            QCOMPARE(QFontInfo(control->font()).family(), QFontInfo(QFont(family)).family());
            QVERIFY2(QFontDatabase::families().contains(control->font().family()),
                     qPrintable(control->font().family()));
            // The sizes in the table are whole, half or quarter points, which a double holds
            // exactly, so comparing them is sound.
            QCOMPARE(control->font().pointSizeF(), size);
            QCOMPARE(control->font().bold(), bold);
        }
        // isVisible() would be false for every control on a screen that is not shown.
        // isVisibleTo() asks whether the control would appear if the screen were.
        QCOMPARE(control->isVisibleTo(screen(screenName)), visible);
    }

    // Lists only labels whose text colour is checked; a label missing here is not compared.
    void colours_data() {
        QTest::addColumn<QString>("screenName");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("FormV Label6") << "FormV"
                                      << "Label6" << QColor(255, 0, 0);
        QTest::newRow("FormN Label8") << "FormN"
                                      << "Label8" << QColor(255, 0, 0);
        QTest::newRow("FormP Label2") << "FormP"
                                      << "Label2" << QColor(255, 0, 0);
        QTest::newRow("FormG Label3") << "FormG"
                                      << "Label3" << QColor(0, 128, 0);
        QTest::newRow("FormG Label1") << "FormG"
                                      << "Label1" << QColor(0, 128, 0);
        QTest::newRow("FormG Label2") << "FormG"
                                      << "Label2" << QColor(0, 0, 128);
        QTest::newRow("FormG Label6") << "FormG"
                                      << "Label6" << QColor(128, 0, 128);
        QTest::newRow("FormG Label10") << "FormG"
                                       << "Label10" << QColor(255, 0, 0);
        QTest::newRow("FormG Label7") << "FormG"
                                      << "Label7" << QColor(64, 0, 64);
        QTest::newRow("frmAbout m1") << "frmAbout"
                                     << "m1" << QColor(0, 0, 0);
    }

    void colours() {
        QFETCH(QString, screenName);
        QFETCH(QString, name);
        QFETCH(QColor, colour);
        auto* label = Find<QLabel>(screen(screenName), name);
        QVERIFY(label);
        // WindowText is the palette role a label draws its text with.
        QCOMPARE(label->palette().color(QPalette::WindowText), colour);
    }

    // Labels on the generation screen let its colour show through, the
    // colour's own labels and the result too.
    void transparentLabels() {
        for (auto* label : screen("FormG")->findChildren<QLabel*>())
            QVERIFY2(!label->autoFillBackground(), qPrintable(label->objectName()));
    }

    // Works in both directions: a listed label has to be centred, and a label found on a screen
    // but not listed must not be. A newly centred label therefore has to be added here.
    void centred() {
        // The names are in the form screen/label. Some, such as FormG/Value1, have no row in
        // controls_data(), so this is their only check in these tables.
        const QStringList centred = {
            "FormV/Label1", "FormV/Label6", "FormV/Label4", "FormN/Label1", "FormP/Label1",
            "FormP/Label6", "FormP/Label4", "FormG/Label3", "FormG/Label4", "FormG/Label5",
            "FormG/Label1", "FormG/Label2", "FormG/Label6", "FormG/Label10", "FormG/Label7",
            "FormG/Value1", "FormG/Value2", "FormG/Value3", "frmAbout/picIcon",
            "frmAbout/lblDisclaimer", "frmAbout/Label1",
            // A picture in its own proportions stands in the middle of its box.
            "FormV/Image1", "FormP/Image1", "FormP/Image2", "FormG/Image1", "FormG/Image2"};
        // Walks through every label on every screen, not through the list, so that labels that are
        // not centred are checked too.
        for (auto& [screenName, widget] : screens) {
            for (auto* label : widget->findChildren<QLabel*>()) {
                const QString key = screenName + "/" + label->objectName();
                // Only the horizontal flag is tested. A label with Qt::AlignCenter passes as
                // centred, since that value contains AlignHCenter, and the vertical alignment does
                // not matter.
                QCOMPARE(bool(label->alignment() & Qt::AlignHCenter), centred.contains(key));
            }
        }
    }

    void lines_data() {
        QTest::addColumn<QString>("screenName");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QLine>("segment");
        // Takes the two ends in twips and converts each number to pixels, as PlaceOf() does for
        // rectangles.
        const auto row = [](const char* screenName, const char* name, int x1, int y1, int x2,
                            int y2) {
            QTest::addRow("%s %s", screenName, name)
                << QString::fromLatin1(screenName) << QString::fromLatin1(name)
                << QLine(Pixels(x1), Pixels(y1), Pixels(x2), Pixels(y2));
        };
        // The first five lines frame Label4: a top, two sides, and two slopes that meet below it
        // at 9000, 5520.
        row("FormV", "Line9", 8400, 4680, 9720, 4680);
        row("FormV", "Line7", 8400, 4680, 8400, 5400);
        row("FormV", "Line8", 9720, 4680, 9720, 5400);
        row("FormV", "Line5", 8400, 5400, 9000, 5520);
        row("FormV", "Line6", 9720, 5400, 9000, 5520);
        // A short stem leads from that point to the arrowhead formed by the next three lines. Its
        // tip is at 600, 384 in pixels, 8 pixels above the path line Text1, which starts at 392.
        row("FormV", "Line1", 9000, 5520, 9000, 5640);
        row("FormV", "Line4", 9240, 5640, 8760, 5640);
        row("FormV", "Line3", 8760, 5640, 9000, 5760);
        row("FormV", "Line2", 9240, 5640, 9000, 5760);
        // The first lines of this screen are the top and left edges, then the divider at 2400
        // between the narrow left column and the rest.
        row("FormG", "Line1", 120, 120, 9840, 120);
        row("FormG", "Line2", 120, 120, 120, 6240);
        row("FormG", "Line3", 2400, 120, 2400, 6240);
        row("FormG", "Line5", 120, 960, 2400, 960);
        // Runs only to the right of the divider, above the result label, which starts two pixels
        // below it.
        row("FormG", "Line4", 2400, 5160, 9840, 5160);
        // These three lines form a triangle whose tip at 8760, 1920 points right, from the label
        // about choosing the background to the colour bars.
        row("FormG", "Line6", 8520, 1440, 8760, 1920);
        row("FormG", "Line7", 8520, 2400, 8760, 1920);
        row("FormG", "Line8", 8520, 1440, 8520, 2400);
        // Both lines lie at the same height, 152 pixels, and the second starts one pixel further
        // left: 90 / 15 = 6 against 105 / 15 = 7.
        row("frmAbout", "Line1_0", 105, 2280, 5655, 2280);
        row("frmAbout", "Line1_1", 90, 2280, 5655, 2280);
    }

    void lines() {
        QFETCH(QString, screenName);
        QFETCH(QString, name);
        QFETCH(QLine, segment);
        auto* line = Find<LineShape>(screen(screenName), name);
        QVERIFY(line);
        // The segment is compared with the table's pixels, so it has to be in the screen's
        // coordinates and not in those of the line's own widget.
        const QLine drawn = line->segment();
        // A segment is the same whichever end it is given from.
        QVERIFY2(drawn == segment || drawn == QLine(segment.p2(), segment.p1()),
                 qPrintable(QStringLiteral("(%1,%2)-(%3,%4)")
                                .arg(drawn.x1())
                                .arg(drawn.y1())
                                .arg(drawn.x2())
                                .arg(drawn.y2())));
    }

    // The about box's etched separator: a white line two pixels wide under a
    // grey one.
    void etchedSeparator() {
        // The two widths matter together: at the same height, a white line as thin as the grey one
        // could be hidden by it.
        auto* white = Find<LineShape>(screen("frmAbout"), "Line1_0");
        auto* grey = Find<LineShape>(screen("frmAbout"), "Line1_1");
        QCOMPARE(white->colour(), QColor(Qt::white));
        QCOMPARE(white->thickness(), 2);
        QCOMPARE(grey->colour(), QColor(128, 128, 128));
        QCOMPARE(grey->thickness(), 1);
    }

    // The ticks FormN starts with. They go with the visible column of its labels in
    // controls_data(), so a changed default means changing those rows as well.
    void designedTicks() {
        QVERIFY(!Find<QCheckBox>(screen("FormN"), "Check1")->isChecked());
        QVERIFY(Find<QCheckBox>(screen("FormN"), "Check2")->isChecked());
        QVERIFY(Find<QCheckBox>(screen("FormN"), "Check3")->isChecked());
    }
};

// Supplies main() with the application object that the widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestScreenControls)
#include "test_screen_controls.moc"
