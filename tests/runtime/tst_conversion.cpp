// SPDX-License-Identifier: GPL-3.0-or-later
// The 16-bit conversion and addition, as one table each.
#include "runtime/conversion.h"
#include "runtime/error.h"

#include <QtTest>

#include <cmath>
#include <optional>

using namespace runtime;

namespace {

std::optional<int> convert(float value) {
    try {
        return toInteger(value);
    } catch (const Error& e) {
        if (e.code() != ErrorCode::Overflow)
            throw;
        return std::nullopt;
    }
}

std::optional<int> add(int a, int b) {
    try {
        return addInteger(std::int16_t(a), std::int16_t(b));
    } catch (const Error& e) {
        if (e.code() != ErrorCode::Overflow)
            throw;
        return std::nullopt;
    }
}

} // namespace

class Conversion : public QObject {
    Q_OBJECT

private slots:
    void toInteger_data() {
        QTest::addColumn<float>("value");
        QTest::addColumn<bool>("overflows");
        QTest::addColumn<int>("result");
        // The main window's centring rounds such halves: to the nearest, halves
        // to even, and overflow outside 16 bits.
        QTest::newRow("2272.5") << 2272.5f << false << 2272;
        QTest::newRow("2287.5") << 2287.5f << false << 2288;
        QTest::newRow("-0.5") << -0.5f << false << 0;
        QTest::newRow("32767.4") << 32767.4f << false << 32767;
        QTest::newRow("32767.5") << 32767.5f << true << 0;
        QTest::newRow("-32768.5") << -32768.5f << false << -32768;
        QTest::newRow("-32768.6") << -32768.6f << true << 0;
        // Around them.
        QTest::newRow("0") << 0.0f << false << 0;
        QTest::newRow("0.5") << 0.5f << false << 0;
        QTest::newRow("1.5") << 1.5f << false << 2;
        QTest::newRow("2.5") << 2.5f << false << 2;
        QTest::newRow("-1.5") << -1.5f << false << -2;
        QTest::newRow("-2.5") << -2.5f << false << -2;
        QTest::newRow("2272.49") << 2272.49f << false << 2272;
        QTest::newRow("2272.51") << 2272.51f << false << 2273;
        QTest::newRow("32767") << 32767.0f << false << 32767;
        QTest::newRow("-32768") << -32768.0f << false << -32768;
        QTest::newRow("32768") << 32768.0f << true << 0;
        QTest::newRow("-32769") << -32769.0f << true << 0;
        QTest::newRow("1e9") << 1e9f << true << 0;
        QTest::newRow("infinity") << INFINITY << true << 0;
        QTest::newRow("-infinity") << -INFINITY << true << 0;
        QTest::newRow("NaN") << NAN << true << 0;
    }
    void toInteger() {
        QFETCH(float, value);
        QFETCH(bool, overflows);
        QFETCH(int, result);
        const std::optional<int> got = convert(value);
        QCOMPARE(!got.has_value(), overflows);
        if (got)
            QCOMPARE(*got, result);
    }

    void overflowIsTheRuntimesError() {
        try {
            runtime::toInteger(32767.5f);
            QFAIL("no error");
        } catch (const Error& e) {
            QCOMPARE(e.code(), ErrorCode::Overflow);
            QCOMPARE(e.number(), 6);
            QVERIFY(!QString::fromUtf8(e.what()).isEmpty());
        }
    }

    void addInteger_data() {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<bool>("overflows");
        QTest::addColumn<int>("sum");
        QTest::newRow("0+1") << 0 << 1 << false << 1;
        QTest::newRow("3+1") << 3 << 1 << false << 4;
        QTest::newRow("32766+1") << 32766 << 1 << false << 32767;
        QTest::newRow("32767+1") << 32767 << 1 << true << 0;
        QTest::newRow("32767+32767") << 32767 << 32767 << true << 0;
        QTest::newRow("-32767-1") << -32767 << -1 << false << -32768;
        QTest::newRow("-32768-1") << -32768 << -1 << true << 0;
        QTest::newRow("-32768+32767") << -32768 << 32767 << false << -1;
    }
    void addInteger() {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(bool, overflows);
        QFETCH(int, sum);
        const std::optional<int> got = add(a, b);
        QCOMPARE(!got.has_value(), overflows);
        if (got)
            QCOMPARE(*got, sum);
    }

    void toLong() {
        QCOMPARE(runtime::toLong(2272.5), 2272);
        QCOMPARE(runtime::toLong(40000.0), 40000);
        QCOMPARE(runtime::toLong(-2147483648.0), std::int32_t(-2147483647 - 1));
        QVERIFY_THROWS_EXCEPTION(Error, runtime::toLong(2147483647.5));
    }
};

QTEST_MAIN(Conversion)
#include "tst_conversion.moc"
