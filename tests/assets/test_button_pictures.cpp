// The album pages show the button pictures that lie beside the program: they
// must be there and be real pictures of a button's size.

#include "fixtures.h"

#include <QImage>
#include <QTest>

class TestButtonPictures : public QObject {
    Q_OBJECT
private slots:
    void decodes_data();
    void decodes();
};

void TestButtonPictures::decodes_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("home") << QStringLiteral("ish-bt.gif");
    QTest::newRow("back") << QStringLiteral("back-bt.gif");
    QTest::newRow("forward") << QStringLiteral("for-bt.gif");
}

void TestButtonPictures::decodes() {
    QFETCH(QString, name);
    const QString path = TestProgramFolder() + QLatin1Char('/') + name;
    QCOMPARE(ReadBytes(path).left(6), QByteArray("GIF89a"));
    const QImage picture(path);
    QVERIFY2(!picture.isNull(), qPrintable(path));
    QCOMPARE(picture.size(), QSize(60, 40));
    // The symbol is dark on a light face.
    QVERIFY(qGray(picture.pixel(30, 20)) < 80);
    QVERIFY(qGray(picture.pixel(8, 8)) > 200);
}

QTEST_GUILESS_MAIN(TestButtonPictures)
#include "test_button_pictures.moc"
