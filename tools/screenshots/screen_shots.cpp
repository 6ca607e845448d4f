// Walks the wizard over a prepared photo folder and saves a picture of every
// screen and of the about box, for the documentation:
//   screen_shots <output folder>
// Run it on a real display (screenshots.sh beside it uses Xvfb).

#include "controls.h"
#include "landscape_photo.h"
#include "platform_recorder.h"
#include "screens/about_box.h"
#include "screens/folder_list.h"
#include "screens/font_substitutes.h"
#include "screens/form_g.h"
#include "screens/form_n.h"
#include "screens/form_p.h"
#include "screens/form_v.h"
#include "screens/wizard_flow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

struct SamplePhoto {
    QString title;
    QString comment;
};

// File names carry the title and the comment, as "Название#Комментарий.jpg".
const SamplePhoto SamplePhotos[] = {
    {QStringLiteral("Озеро на рассвете"), QStringLiteral("Туман над водой")},
    {QStringLiteral("Сосновый бор"), QStringLiteral("Тропа к вершине")},
    {QStringLiteral("Привал"), QStringLiteral("Уха у костра")},
    {QStringLiteral("Закат"), QStringLiteral("Последний вечер похода")},
};

const QString AlbumTitleTyped = QStringLiteral("Летний поход");

bool failed = false;

void Report(const QString& text) {
    std::fprintf(stderr, "screen_shots: %s\n", qPrintable(text));
    failed = true;
}

bool WritePhotos(const QString& folder) {
    int seed = 0;
    for (const SamplePhoto& photo : SamplePhotos) {
        const QString name =
            photo.title + QLatin1Char('#') + photo.comment + QStringLiteral(".jpg");
        if (!WriteLandscapePhoto(folder + name, ++seed, 800, 550))
            return false;
    }
    return true;
}

// Ticks a check box the way the user does, unless it is ticked already.
void Tick(QWidget* screen, const char* name) {
    if (!Find<QAbstractButton>(screen, name)->isChecked())
        Click(screen, name);
}

void Save(QWidget* screen, const QString& path) {
    if (!screen) {
        Report(QStringLiteral("no screen for %1").arg(path));
        return;
    }
    if (!QTest::qWaitForWindowExposed(screen))
        Report(QStringLiteral("%1 was never shown").arg(path));
    QApplication::processEvents();
    if (!screen->grab().save(path))
        Report(QStringLiteral("cannot write %1").arg(path));
}

// Every screen in turn, as a user fills it in, and the about box.
void Walk(const QString& source, const QString& out) {
    FormV* selection = ShowSelectionScreen();
    Find<FolderList>(selection, "Dir1")->setPath(QDir::cleanPath(source));
    Find<QListWidget>(selection, "File1")->setCurrentRow(0);
    Find<QLineEdit>(selection, "Text2")->setText(AlbumTitleTyped);
    Save(selection, out + QStringLiteral("form_v.png"));

    Click(selection, "Command2"); // "Настроить"
    FormN* settings = SettingsScreenIfOpen();
    // Titles and comments come from the file names only in an album without thumbnails.
    Tick(settings, "Check2");
    Save(settings, out + QStringLiteral("form_n.png"));

    Click(settings, "Command2"); // "Подготовить"
    FormP* preparation = PreparationScreenIfOpen();
    auto* places = Find<QListWidget>(preparation, "List1");
    places->setCurrentRow(1);
    // The rows' pictures come in as they are decoded.
    QTest::qWaitFor([places] {
        const QImage last =
            places->item(places->count() - 1)->icon().pixmap(places->iconSize()).toImage();
        return last.pixelColor(last.rect().center()).alpha() == 255;
    });
    Save(preparation, out + QStringLiteral("form_p.png"));

    Click(preparation, "Command3"); // "Сгенерировать"
    Save(GenerationScreenIfOpen(), out + QStringLiteral("form_g.png"));

    ShowAboutBox();
    Save(AboutBoxIfOpen(), out + QStringLiteral("about.png"));
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        Report(QStringLiteral("usage: screen_shots <output folder>"));
        return 2;
    }
    const QString out = QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + QLatin1Char('/');
    QTemporaryDir work(QDir::tempPath() + QStringLiteral("/Фотографии-XXXXXX"));
    const QString source = work.path() + QStringLiteral("/Селигер/");
    if (!QDir().mkpath(out) || !QDir().mkpath(source) || !WritePhotos(source)) {
        Report(QStringLiteral("cannot prepare %1 and %2").arg(out, source));
        return 1;
    }
    InstallFontSubstitutes();
    PlatformRecorder recorder;
    SetProgramEndFunction([] {});
    QDir::setCurrent(work.path());

    try {
        Walk(source, out);
    } catch (const MissingControl& missing) {
        Report(QString::fromStdString(missing.what()));
    }

    for (const QString& text : recorder.messageTexts())
        Report(QStringLiteral("unexpected message: %1").arg(text));
    EndProgram();
    return failed ? 1 : 0;
}
