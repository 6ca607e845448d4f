// Page text in Windows-1251: the code page's own characters as their bytes,
// every other code point as its decimal character reference.
#include "format/windows1251.h"

#include <unicode/uchar.h>

#include <QTest>

namespace {

QString WithSurrogate(const char* before, char16_t surrogate, const char* after) {
    return QString::fromUtf8(before) + QChar(surrogate) + QString::fromUtf8(after);
}

// The bytes, or a text no conversion gives when the converter is missing.
QByteArray Converted(const QString& text) {
    return ToWindows1251(text).value_or("<no windows-1251 converter>");
}

} // namespace

class TestWindows1251 : public QObject {
    Q_OBJECT
private slots:
    void bytes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QString() << QByteArray();
        QTest::newRow("ascii") << QStringLiteral("<b a=\"1\">&") << QByteArray("<b a=\"1\">&");
        QTest::newRow("cyrillic") << QStringLiteral("На") << QByteArray("\xCD\xE0");
        QTest::newRow("yo and no-sign") << QStringLiteral("Ёё№") << QByteArray("\xA8\xB8\xB9");
        QTest::newRow("line breaks") << QStringLiteral("a\r\nб") << QByteArray("a\r\n\xE1");
        QTest::newRow("e acute") << QStringLiteral("café") << QByteArray("caf&#233;");
        QTest::newRow("no-break space")
            << QStringLiteral("1\u00A0км") << QByteArray("1\xA0\xEA\xEC");
        QTest::newRow("soft hyphen") << QStringLiteral("a\u00ADb")
                                     << QByteArray("a\xAD"
                                                   "b");
        // The code page's one gap: ICU and browsers both take it as U+0098.
        QTest::newRow("byte 0x98") << QStringLiteral("a\u0098b")
                                   << QByteArray("a\x98"
                                                 "b");
        QTest::newRow("zero width space") << QStringLiteral("a\u200Bb") << QByteArray("a&#8203;b");
        QTest::newRow("zero width non-joiner")
            << QStringLiteral("a\u200Cb") << QByteArray("a&#8204;b");
        QTest::newRow("zero width joiner") << QStringLiteral("a\u200Db") << QByteArray("a&#8205;b");
        QTest::newRow("left-to-right mark")
            << QStringLiteral("a\u200Eb") << QByteArray("a&#8206;b");
        QTest::newRow("right-to-left mark")
            << QStringLiteral("a\u200Fb") << QByteArray("a&#8207;b");
        QTest::newRow("word joiner") << QStringLiteral("a\u2060b") << QByteArray("a&#8288;b");
        QTest::newRow("U+206F") << QStringLiteral("a\u206Fb") << QByteArray("a&#8303;b");
        QTest::newRow("variation selector 1")
            << QStringLiteral("a\uFE00b") << QByteArray("a&#65024;b");
        QTest::newRow("byte order mark") << QStringLiteral("\uFEFFa") << QByteArray("&#65279;a");
        QTest::newRow("tag character")
            << QStringLiteral("a\U000E0041b") << QByteArray("a&#917569;b");
        QTest::newRow("U+E0FFF") << QStringLiteral("a\U000E0FFFb") << QByteArray("a&#921599;b");
        QTest::newRow("red heart")
            << QStringLiteral("\u2764\uFE0F") << QByteArray("&#10084;&#65039;");
        QTest::newRow("family") << QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467")
                                << QByteArray("&#128104;&#8205;&#128105;&#8205;&#128103;");
        QTest::newRow("flag") << QStringLiteral("\U0001F1F7\U0001F1FA")
                              << QByteArray("&#127479;&#127482;");
        QTest::newRow("tag flag")
            << QStringLiteral("\U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067"
                              "\U000E007F")
            << QByteArray("&#127988;&#917607;&#917602;&#917605;&#917614;&#917607;&#917631;");
        QTest::newRow("keycap") << QStringLiteral("1\uFE0F\u20E3")
                                << QByteArray("1&#65039;&#8419;");
        QTest::newRow("beyond the basic plane alone")
            << QStringLiteral("\U0001F600") << QByteArray("&#128512;");
        QTest::newRow("lone high surrogate")
            << WithSurrogate("a", 0xD83D, "b") << QByteArray("a&#65533;b");
        QTest::newRow("lone high surrogate at the end")
            << WithSurrogate("a", 0xD83D, "") << QByteArray("a&#65533;");
        QTest::newRow("lone low surrogate")
            << WithSurrogate("a", 0xDE00, "b") << QByteArray("a&#65533;b");
        QTest::newRow("surrogates the wrong way round")
            << WithSurrogate("", 0xDE00, "") + QChar(0xD83D) << QByteArray("&#65533;&#65533;");
    }
    void bytes() {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(Converted(text), bytes);
    }

    // The whole class of code points that ICU's own escaping skips; of them
    // the code page holds only the soft hyphen.
    void everyDefaultIgnorableIsKept() {
        for (char32_t c = 0; c <= 0x10FFFF; ++c) {
            if (!u_hasBinaryProperty(UChar32(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT))
                continue;
            QString text = QStringLiteral("a");
            text += QChar::fromUcs4(c); // fromUcs4() on a string would drop U+FEFF
            text += QLatin1Char('b');
            const QByteArray kept =
                c == 0xAD ? QByteArray("\xAD") : "&#" + QByteArray::number(c) + ';';
            QCOMPARE(Converted(text), "a" + kept + "b");
        }
    }
};

QTEST_GUILESS_MAIN(TestWindows1251)
#include "test_windows1251.moc"
