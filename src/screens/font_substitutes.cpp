#include "screens/font_substitutes.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

// Asked for a typeface the desktop lacks, the toolkit first searches the
// desktop's fallbacks for it, once for each script and again for the
// substitute, and keeps fonts of their own for Arial and for MS Sans Serif
// of one size, which look alike on screen. So a control whose font names a
// missing typeface is given the stand-in by name before it handles the
// change: it lays out and draws with the stand-in from its first line on.
class StandInTypefaces final : public QObject {
public:
    StandInTypefaces(QHash<QString, QString> standIns, QObject* parent)
        : QObject(parent), standIns_(std::move(standIns)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::FontChange || !watched->isWidgetType())
            return false;
        auto* control = static_cast<QWidget*>(watched);
        const auto standIn = standIns_.constFind(control->font().family());
        if (standIn == standIns_.cend())
            return false;
        QFont font = control->font();
        font.setFamilies({*standIn});
        // This brings a change of its own, which the control handles; the
        // change that named the missing typeface is over.
        control->setFont(font);
        return true;
    }

private:
    const QHash<QString, QString> standIns_;
};

} // namespace

void InstallFontSubstitutes() {
    const QString standIn = u"Liberation Sans"_s;
    const QStringList installed = QFontDatabase::families();
    QHash<QString, QString> standIns;
    for (const QString& typeface : {u"Arial"_s, u"MS Sans Serif"_s}) {
        // Fonts made outside the screens find the stand-in too.
        QFont::insertSubstitution(typeface, standIn);
        if (!installed.contains(typeface, Qt::CaseInsensitive) &&
            installed.contains(standIn, Qt::CaseInsensitive))
            standIns.insert(typeface, standIn);
    }
    if (!standIns.isEmpty())
        qApp->installEventFilter(new StandInTypefaces(standIns, qApp));
}
