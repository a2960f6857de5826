// SPDX-License-Identifier: GPL-3.0-or-later
// The generator's arithmetic: a Strict rounds every operation as IEEE 754 says
// (as an amd64 processor does), and a decision in the processor's own floating
// point refuses a value that lies at its threshold.
#include "decide.h"
#include "strict.h"

#include <QTest>

#include <bit>
#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <random>

using namespace art;

namespace {

using Operation = std::function<Strict(Strict, Strict)>;

const std::map<QString, Operation>& operations() {
    static const std::map<QString, Operation> ops = {
        {"+", [](Strict a, Strict b) { return a + b; }},
        {"-", [](Strict a, Strict b) { return a - b; }},
        {"*", [](Strict a, Strict b) { return a * b; }},
        {"/", [](Strict a, Strict b) { return a / b; }},
        {"sqrt", [](Strict a, Strict) { return sqrt(a); }},
    };
    return ops;
}

quint64 bitsOf(double d) {
    return std::bit_cast<quint64>(d);
}

// Every bit of a double, in hexadecimal.
QString exactly(double d) {
    return QString::asprintf("%a", d);
}

// The processor's own result, computed when the test runs.
double processor(const QString& op, double a, double b) {
    if (op == "+")
        return a + b;
    if (op == "-")
        return a - b;
    if (op == "*")
        return a * b;
    if (op == "/")
        return a / b;
    return std::sqrt(a);
}

} // namespace

class Arithmetic : public QObject {
    Q_OBJECT

private slots:
    // Where the rounding decides: ties, to the even neighbour, carries into
    // the exponent, and the sign of zero.
    void rounding_data() {
        QTest::addColumn<double>("a");
        QTest::addColumn<QString>("op");
        QTest::addColumn<double>("b");
        QTest::addColumn<double>("expected");
        QTest::newRow("a tie, down to even") << 1.0 << QStringLiteral("+") << 0x1p-53 << 1.0;
        QTest::newRow("a tie, up to even")
            << 0x1.0000000000001p0 << QStringLiteral("+") << 0x1p-53 << 0x1.0000000000002p0;
        QTest::newRow("just past a tie")
            << 1.0 << QStringLiteral("+") << (0x1p-53 + 0x1p-105) << 0x1.0000000000001p0;
        QTest::newRow("a carry into the exponent")
            << 0x1.fffffffffffffp0 << QStringLiteral("+") << 0x1p-53 << 2.0;
        QTest::newRow("a tie below a power of two") << 1.0 << QStringLiteral("-") << 0x1p-54 << 1.0;
        QTest::newRow("far below the last place") << 1.0 << QStringLiteral("-") << 0x1p-60 << 1.0;
        QTest::newRow("cancellation, exact")
            << 0x1.0000000000001p0 << QStringLiteral("-") << 1.0 << 0x1p-52;
        QTest::newRow("a difference of zero is positive")
            << 0.1 << QStringLiteral("-") << 0.1 << 0.0;
        QTest::newRow("negative zeros") << -0.0 << QStringLiteral("+") << -0.0 << -0.0;
        QTest::newRow("a product at a tie")
            << 0x1.0000000000001p0 << QStringLiteral("*") << 1.5 << 0x1.8000000000002p0;
        QTest::newRow("a product below half the last place")
            << 0x1.fffffffffffffp0 << QStringLiteral("*") << 0x1.0000000000001p0 << 2.0;
        QTest::newRow("a negative product")
            << -3.0 << QStringLiteral("*") << 0.1 << -0.30000000000000004;
        QTest::newRow("a third") << 1.0 << QStringLiteral("/") << 3.0 << 0x1.5555555555555p-2;
        QTest::newRow("two thirds") << 2.0 << QStringLiteral("/") << 3.0 << 0x1.5555555555555p-1;
        QTest::newRow("a quotient of opposite signs")
            << 1.0 << QStringLiteral("/") << -10.0 << -0.1;
        QTest::newRow("the root of two")
            << 2.0 << QStringLiteral("sqrt") << 0.0 << 0x1.6a09e667f3bcdp0;
        QTest::newRow("an odd exponent's root")
            << 8.0 << QStringLiteral("sqrt") << 0.0 << 0x1.6a09e667f3bcdp1;
        QTest::newRow("an exact root") << 2.25 << QStringLiteral("sqrt") << 0.0 << 1.5;
        QTest::newRow("a subnormal's root")
            << 0x1p-1074 << QStringLiteral("sqrt") << 0.0 << 0x1p-537;
    }
    void rounding() {
        QFETCH(double, a);
        QFETCH(QString, op);
        QFETCH(double, b);
        QFETCH(double, expected);
        const double got = operations().at(op)(Strict(a), Strict(b)).value();
        QVERIFY2(bitsOf(got) == bitsOf(expected),
                 qPrintable(QStringLiteral("%1, not %2").arg(exactly(got), exactly(expected))));
    }

    // A decimal constant is the double nearest to it, read without the
    // compiler's floating point.
    void constants() {
        QCOMPARE(bitsOf((0.15_sd).value()), bitsOf(0x1.3333333333333p-3));
        QCOMPARE(bitsOf((38.2_sd).value()), bitsOf(0x1.319999999999ap5));
        QCOMPARE(bitsOf((75.5_sd).value()), bitsOf(75.5));
        QCOMPARE(bitsOf((7_sd).value()), bitsOf(7.0));
    }

    // What is no normal double refuses, rather than come out otherwise than
    // on a processor.
    void refuses_data() {
        QTest::addColumn<double>("a");
        QTest::addColumn<QString>("op");
        QTest::addColumn<double>("b");
        QTest::newRow("a division by zero") << 1.0 << QStringLiteral("/") << 0.0;
        QTest::newRow("the root of a negative number") << -1.0 << QStringLiteral("sqrt") << 0.0;
        QTest::newRow("beyond the largest double") << 0x1p1000 << QStringLiteral("*") << 0x1p1000;
        QTest::newRow("below the normal doubles") << 0x1p-1000 << QStringLiteral("*") << 0x1p-100;
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << QStringLiteral("+")
                                  << 1.0;
        QTest::newRow("not a number")
            << std::numeric_limits<double>::quiet_NaN() << QStringLiteral("*") << 1.0;
    }
    void refuses() {
        QFETCH(double, a);
        QFETCH(QString, op);
        QFETCH(double, b);
        QVERIFY_THROWS_EXCEPTION(std::exception, operations().at(op)(Strict(a), Strict(b)));
    }

    // On a processor that rounds each operation once, as IEEE 754 says,
    // every result is the processor's own, bit for bit.
    void sameAsProcessor_data() {
        QTest::addColumn<QString>("op");
        for (const auto& [name, op] : operations())
            QTest::newRow(qPrintable(name)) << name;
    }
    void sameAsProcessor() {
        if (FLT_EVAL_METHOD != 0)
            QSKIP("this processor computes doubles in a wider format");
        QFETCH(QString, op);
        std::mt19937_64 random(29);
        // Operands of every sign, of nearby and of distant magnitudes, some
        // short enough for exact results and ties.
        auto operand = [&]() {
            const int exponent = static_cast<int>(random() % 80) - 40;
            const bool shortOne = random() % 3 == 0;
            const std::uint64_t mantissa = shortOne ? random() % 4096 : random() >> 11;
            const double magnitude = std::ldexp(static_cast<double>(mantissa), exponent - 52);
            return random() % 2 ? -magnitude : magnitude;
        };
        for (int i = 0; i < 200000; ++i) {
            const double a = op == "sqrt" ? std::abs(operand()) : operand(), b = operand();
            if (op == "/" && b == 0)
                continue;
            const double strict = operations().at(op)(Strict(a), Strict(b)).value();
            const double own = processor(op, a, b);
            if (bitsOf(strict) != bitsOf(own))
                QFAIL(qPrintable(
                    QStringLiteral("%1 %2 %3: %4, not %5")
                        .arg(exactly(a), op, exactly(b), exactly(strict), exactly(own))));
        }
    }

    // A value of the processor's own floating point is decided where it is
    // clear of its threshold and refused where it is not.
    void decisions() {
        QVERIFY(below(0.999999, 1, "clearly below"));
        QVERIFY(!below(1.000001, 1, "clearly above"));
        QVERIFY(above(1.000001, 1, "clearly above"));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, below(1 - 1e-12, 1, "at the threshold"));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, above(1.0, 1, "on the threshold"));
        QCOMPARE(wholePart(75.61, "between"), 75);
        QCOMPARE(wholePart(-0.5, "between"), -1);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, wholePart(76 - 1e-12, "at a whole number"));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, wholePart(76.0, "on a whole number"));
    }
};

QTEST_APPLESS_MAIN(Arithmetic)
#include "tst_arithmetic.moc"
