// Builds a small album of real photos for the browser check:
//   make_album <empty or new folder> thumbnails|plain|single|web
// three photos with thumbnails or without, one photo alone, or three camera
// photos made into web copies.
// The photos lie in <folder>/source, the album in its keep-mode subfolder, and
// <folder>/album.json tells the browser check what the user typed.

#include "camera_metadata.h"
#include "generate/build_album.h"
#include "landscape_photo.h"
#include "platform/desktop/pause.h"
#include "platform/disk/file_failure.h"
#include "platform/disk/file_ops.h"
#include "state/album_state.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTransform>

#include <cstdio>
#include <iterator>
#include <span>

namespace {

struct TypedPhoto {
    QString fileName;
    QString title;
    QString comment;
};

// Line breaks typed in a text box arrive as CR LF.
const TypedPhoto Photos[] = {
    {QStringLiteral("Озеро"), QStringLiteral("Озеро на рассвете"),
     QStringLiteral("Туман над водой,\r\nтишина")},
    {QStringLiteral("Лес"), QStringLiteral("Сосновый бор"), QStringLiteral("Тропа к вершине")},
    {QStringLiteral("Костёр"), QStringLiteral("Привал у костра"),
     QStringLiteral("Уха готова!\r\nВсе довольны")},
};

// The web album's photos as a camera leaves them: a landscape, a portrait
// stored on its side with its EXIF orientation, and a portrait stored upright.
struct CameraShot {
    QSize upright;
    int orientation;
};
const CameraShot WebShots[] = {
    {QSize(3000, 2000), 1}, {QSize(2000, 3000), 6}, {QSize(1800, 2700), 1}};

// A red band over the top quarter, blue below: which side is up shows.
bool WriteCameraShot(const QString& path, const CameraShot& shot) {
    QImage upright(shot.upright, QImage::Format_RGB32);
    upright.fill(QColor(30, 60, 200));
    for (int y = 0; y < shot.upright.height() / 4; ++y)
        for (int x = 0; x < shot.upright.width(); ++x)
            upright.setPixelColor(x, y, QColor(200, 30, 30));
    const QImage stored =
        shot.orientation == 6 ? upright.transformed(QTransform().rotate(-90)) : upright;
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    if (!writer.write(stored))
        return false;
    QFile file(path);
    const QByteArray bytes = WithCameraMetadata(jpeg, shot.orientation);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

int Fail(const QString& text) {
    std::fprintf(stderr, "make_album: %s\n", qPrintable(text));
    return 1;
}

QJsonObject Expected(const QString& mode) {
    QJsonArray pages;
    for (qint16 k = 1; k <= Album.PhotoCount; ++k) {
        const QSize upright = Album.WebCopies ? WebShots[k - 1].upright : QSize(600, 410);
        pages.append(QJsonObject{{"pageTitle", Album.OrdinalNames[k]},
                                 {"photoTitle", Album.PhotoTitles[k]},
                                 {"comment", Album.PhotoComments[k]},
                                 {"aspect", double(upright.width()) / upright.height()}});
    }
    return {{"albumFolder", Album.AlbumFolder},
            {"title", Album.AlbumTitle},
            {"description", Album.AlbumDescription},
            {"background", QStringLiteral("rgb(%1, %2, %3)")
                               .arg(Album.BackRed)
                               .arg(Album.BackGreen)
                               .arg(Album.BackBlue)},
            {"label", mode},
            {"thumbnails", !Album.NoThumbnails},
            {"webCopies", Album.WebCopies},
            {"pages", pages}};
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const QStringList modes = {QStringLiteral("thumbnails"), QStringLiteral("plain"),
                               QStringLiteral("single"), QStringLiteral("web")};
    if (arguments.size() != 3 || !modes.contains(arguments[2]))
        return Fail(QStringLiteral("usage: make_album <folder> thumbnails|plain|single|web"));
    const QString& mode = arguments[2];
    const QString folder = QDir(arguments[1]).absolutePath() + QLatin1Char('/');
    const QString source = folder + QStringLiteral("source/");
    if (!QDir().mkpath(source) || !QDir(source).isEmpty())
        return Fail(QStringLiteral("%1 must be a new or empty folder").arg(source));

    ResetAlbumState();
    ApplySelectionDefaults(Album, source);
    Album.AlbumTitle = QStringLiteral("Летний поход");
    Album.WebCopies = mode == QLatin1String("web");
    Album.NoThumbnails = mode == QLatin1String("plain") || Album.WebCopies;
    Album.KeepSourceFolder = true;
    Album.BackRed = 255;
    Album.BackGreen = 250;
    Album.BackBlue = 230;
    // "é" is outside Windows-1251: it must still read as typed.
    Album.AlbumDescription = QStringLiteral("Три дня у озера «Светлое».\r\nКафе «Café» на берегу.");
    const int photoCount = mode == QLatin1String("single") ? 1 : std::size(Photos);
    for (const TypedPhoto& photo : std::span(Photos, photoCount)) {
        const qint16 k = ++Album.PhotoCount;
        Album.ImagePaths[k] = source + photo.fileName + QStringLiteral(".jpg");
        if (Album.WebCopies ? !WriteCameraShot(Album.ImagePaths[k], WebShots[k - 1])
                            : !WriteLandscapePhoto(Album.ImagePaths[k], k, 600, 410))
            return Fail(QStringLiteral("cannot write %1").arg(Album.ImagePaths[k]));
        if (!Album.NoThumbnails) {
            Album.ThumbPaths[k] = source + photo.fileName + QStringLiteral("-m.jpg");
            if (!WriteLandscapePhoto(Album.ThumbPaths[k], k, 150, 105))
                return Fail(QStringLiteral("cannot write %1").arg(Album.ThumbPaths[k]));
        }
        Album.PhotoTitles[k] = photo.title;
        Album.PhotoComments[k] = photo.comment;
    }
    // Characters that must read as typed: a no-break space, emoji that
    // Windows-1251 lacks, joined ones among them (a red heart, a family, a
    // flag), and U+0098, the code page's one gap. Only in the album without
    // thumbnails: the documentation pictures the other, and fonts may lack emoji.
    if (mode == QLatin1String("plain")) {
        Album.PhotoTitles[2] = QStringLiteral(
            "Сосновый\u00A0бор \u2764\uFE0F \U0001F468\u200D\U0001F469\u200D\U0001F467 "
            "\U0001F1F7\U0001F1FA");
        Album.PhotoTitles[3] += QChar(0x0098);
        // Quotes must not end the pictures' alt attributes early.
        Album.PhotoTitles[1] = QStringLiteral(R"(Вход "с улицы")");
    }

    // The settings screen creates the keep-mode folder before the build.
    if (FileResult failure = CreateFolder(source + Album.AlbumTitle))
        return Fail(FailureText(*failure));
    SetPauseFunction([](int) {});
    if (const std::optional<BuildProblem> problem = BuildAlbum(Album))
        return Fail(BuildProblemText(*problem));

    QFile expected(folder + QStringLiteral("album.json"));
    if (!expected.open(QIODevice::WriteOnly) ||
        expected.write(QJsonDocument(Expected(mode)).toJson()) < 0 || !expected.flush())
        return Fail(
            QStringLiteral("cannot write %1: %2").arg(expected.fileName(), expected.errorString()));
    std::printf("%s\n", qPrintable(Album.AlbumFolder));
    return 0;
}
