#include "preview/preview_cache.h"

#include "platform/disk/read_file.h"
#include "preview/preview_decode.h"

#include <QCache>
#include <QCoreApplication>
#include <QFuture>
#include <QHash>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>
#include <memory>

namespace {

// The next and the previous photo are decoded side by side.
constexpr int Workers = 2;

// A photo to decode ahead, with the identity its file had when asked for.
struct Ahead {
    PreviewRequest request;
    QString identity;
};

struct Decode {
    QFuture<QImage> picture;
    // Cleared when the user has moved on; a decode not begun by then is skipped.
    std::shared_ptr<std::atomic_bool> wanted;
    quint64 serial = 0;
};

class PreviewStore : public QObject {
public:
    PreviewStore() : QObject(QCoreApplication::instance()), kept(PreviewKeptBytes / 1024) {
        workers.setMaxThreadCount(Workers);
    }
    ~PreviewStore() override {
        for (const Decode& decode : underWay)
            decode.wanted->store(false);
        workers.waitForDone();
    }

    QPixmap picture(const QString& path, QSize box) {
        const QString identity = IdentityOf(path);
        const QString key = KeyOf(box, identity);
        if (key.isEmpty())
            return {};
        if (const QPixmap* hit = kept.object(key))
            return *hit;
        QImage image = fromLargerBox(identity, box);
        const auto running = underWay.constFind(key);
        if (image.isNull() && running != underWay.constEnd() && running->wanted->load())
            image = running->picture.result(); // begins it here when no worker has yet
        if (image.isNull())
            image = DecodePreview(path, box);
        return keep(key, identity, box, image);
    }

    bool isKept(const QString& path, QSize box) const {
        const QString key = KeyOf(box, IdentityOf(path));
        return !key.isEmpty() && kept.contains(key);
    }

    void decodeAhead(const QList<PreviewRequest>& requests) {
        QHash<QString, Ahead> wanted;
        QStringList order;
        for (const PreviewRequest& request : requests) {
            const QString identity = IdentityOf(request.path);
            const QString key = KeyOf(request.box, identity);
            if (!key.isEmpty() && !kept.contains(key) && !wanted.contains(key)) {
                wanted.insert(key, {request, identity});
                order.append(key);
            }
        }
        for (auto decode = underWay.begin(); decode != underWay.end(); ++decode) {
            if (!wanted.contains(decode.key()))
                decode->wanted->store(false);
        }
        for (const QString& key : order) {
            const auto running = underWay.constFind(key);
            if (running == underWay.constEnd() || !running->wanted->load())
                start(key, wanted.value(key));
        }
    }

private:
    // The file as it is now: a change of its contents or of the file under
    // the name changes its size or one of its times.
    static QString IdentityOf(const QString& path) {
        const std::optional<FileStamp> stamp = path.isEmpty() ? std::nullopt : StampOf(path);
        if (!stamp)
            return {};
        return QStringLiteral("%1 %2 %3 ")
                   .arg(stamp->size)
                   .arg(stamp->modifiedNs)
                   .arg(stamp->changedNs) +
               path;
    }

    // None for a box of no size or a path that holds no file.
    static QString KeyOf(QSize box, const QString& identity) {
        if (box.isEmpty() || identity.isEmpty())
            return {};
        return QStringLiteral("%1x%2 ").arg(box.width()).arg(box.height()) + identity;
    }

    // A smaller box is scaled from a larger one's picture of the same file:
    // the generation screen's from the preparation screen's.
    QImage fromLargerBox(const QString& identity, QSize box) {
        for (const QSize larger : boxesOf.value(identity)) {
            if (larger.width() < box.width() || larger.height() < box.height())
                continue;
            if (const QPixmap* hit = kept.object(KeyOf(larger, identity)))
                return hit->toImage().scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
        return {};
    }

    QPixmap keep(const QString& key, const QString& identity, QSize box, const QImage& image) {
        QPixmap pixmap = QPixmap::fromImage(image);
        if (!pixmap.isNull()) {
            const qint64 kilobytes = qint64(pixmap.width()) * pixmap.height() * 4 / 1024 + 1;
            kept.insert(key, new QPixmap(pixmap), kilobytes);
            if (!boxesOf.value(identity).contains(box))
                boxesOf[identity].append(box);
        }
        return pixmap;
    }

    void start(const QString& key, const Ahead& ahead) {
        Decode decode;
        decode.wanted = std::make_shared<std::atomic_bool>(true);
        decode.serial = ++serials;
        // The outcome is handed to the GUI thread through its event queue, also
        // when the GUI thread itself ran the decode, so it never comes in the
        // middle of the GUI thread's own work.
        decode.picture = QtConcurrent::run(&workers, [this, key, serial = decode.serial,
                                                      wanted = decode.wanted, ahead] {
            const QImage image =
                wanted->load() ? DecodePreview(ahead.request.path, ahead.request.box) : QImage();
            QMetaObject::invokeMethod(
                this,
                [this, key, identity = ahead.identity, box = ahead.request.box, serial, image] {
                    finished(key, identity, box, serial, image);
                },
                Qt::QueuedConnection);
            return image;
        });
        underWay.insert(key, decode);
    }

    void finished(const QString& key, const QString& identity, QSize box, quint64 serial,
                  const QImage& image) {
        const auto decode = underWay.constFind(key);
        if (decode != underWay.constEnd() && decode->serial == serial)
            underWay.erase(decode);
        if (!image.isNull() && !kept.contains(key))
            keep(key, identity, box, image);
    }

    QThreadPool workers;
    QCache<QString, QPixmap> kept;
    // The boxes each file has been kept for; some may have been dropped since.
    QHash<QString, QList<QSize>> boxesOf;
    QHash<QString, Decode> underWay;
    quint64 serials = 0;
};

PreviewStore& Store() {
    static PreviewStore* store = new PreviewStore;
    return *store;
}

} // namespace

QPixmap PreviewPixmap(const QString& path, QSize box) {
    return Store().picture(path, box);
}

bool PreviewKept(const QString& path, QSize box) {
    return Store().isKept(path, box);
}

void DecodePreviewsAhead(const QList<PreviewRequest>& wanted) {
    Store().decodeAhead(wanted);
}
