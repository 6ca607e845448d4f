#include "platform/desktop/file_opener.h"

#include "platform/disk/posix/native_names.h"

#include <QCursor>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QProcess>
#include <QUrl>

namespace {

// The desktop's opener tells by its exit status that no program takes the
// page, which Qt's own opener, started detached, never hears: a failure
// within this time is reported; an opener still running has started one.
constexpr int OpenerVerdictMilliseconds = 2000;

} // namespace

bool OpenWithDesktopProgram(const QString& filePath) {
    // From the name's own bytes: a folder whose name is no UTF-8 is reached too.
    const QUrl url = QUrl::fromEncoded("file://" + NativePath(filePath).toPercentEncoding("/"));
    auto* opener = new QProcess(qApp);
    opener->setProgram(QStringLiteral("xdg-open"));
    opener->setArguments({QString::fromLatin1(url.toEncoded())});
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    opener->start();
    if (!opener->waitForStarted()) {
        delete opener;
        return QDesktopServices::openUrl(url);
    }
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    const bool finished = opener->waitForFinished(OpenerVerdictMilliseconds);
    QGuiApplication::restoreOverrideCursor();
    if (!finished) {
        QObject::connect(opener, &QProcess::finished, opener, &QObject::deleteLater);
        return true;
    }
    const bool opened = opener->exitStatus() == QProcess::NormalExit && opener->exitCode() == 0;
    delete opener;
    return opened;
}
