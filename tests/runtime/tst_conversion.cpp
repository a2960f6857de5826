// SPDX-License-Identifier: GPL-3.0-or-later
// The 32-bit conversion and the 16-bit addition, as one table each.
#include "runtime/conversion.h"
#include "runtime/error.h"

#include <QtTest>

#include <cmath>
#include <optional>

using namespace runtime;

namespace {

std::optional<std::int32_t> convert(double value) {
    try {
        return toLong(value);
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
    void toLong_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("overflows");
        QTest::addColumn<int>("result");
        // The main window's centring rounds such halves: to the nearest, halves
        // to even, and overflow outside 32 bits.
        QTest::newRow("2272.5") << 2272.5 << false << 2272;
        QTest::newRow("2287.5") << 2287.5 << false << 2288;
        QTest::newRow("-0.5") << -0.5 << false << 0;
        QTest::newRow("2147483647.4") << 2147483647.4 << false << 2147483647;
        QTest::newRow("2147483647.5") << 2147483647.5 << true << 0;
        QTest::newRow("-2147483648.5") << -2147483648.5 << false << (-2147483647 - 1);
        QTest::newRow("-2147483648.6") << -2147483648.6 << true << 0;
        // Around them.
        QTest::newRow("0") << 0.0 << false << 0;
        QTest::newRow("0.5") << 0.5 << false << 0;
        QTest::newRow("1.5") << 1.5 << false << 2;
        QTest::newRow("2.5") << 2.5 << false << 2;
        QTest::newRow("-1.5") << -1.5 << false << -2;
        QTest::newRow("-2.5") << -2.5 << false << -2;
        QTest::newRow("2272.49") << 2272.49 << false << 2272;
        QTest::newRow("2272.51") << 2272.51 << false << 2273;
        // A screen wider than 16 bits of twips: the saved position takes it.
        QTest::newRow("40000") << 40000.0 << false << 40000;
        QTest::newRow("2147483647") << 2147483647.0 << false << 2147483647;
        QTest::newRow("-2147483648") << -2147483648.0 << false << (-2147483647 - 1);
        QTest::newRow("2147483648") << 2147483648.0 << true << 0;
        QTest::newRow("-2147483649") << -2147483649.0 << true << 0;
        QTest::newRow("1e12") << 1e12 << true << 0;
        QTest::newRow("infinity") << double(INFINITY) << true << 0;
        QTest::newRow("-infinity") << -double(INFINITY) << true << 0;
        QTest::newRow("NaN") << double(NAN) << true << 0;
    }
    void toLong() {
        QFETCH(double, value);
        QFETCH(bool, overflows);
        QFETCH(int, result);
        const std::optional<std::int32_t> got = convert(value);
        QCOMPARE(!got.has_value(), overflows);
        if (got)
            QCOMPARE(*got, result);
    }

    void overflowIsTheRuntimesError() {
        try {
            runtime::toLong(2147483647.5);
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
};

QTEST_MAIN(Conversion)
#include "tst_conversion.moc"
