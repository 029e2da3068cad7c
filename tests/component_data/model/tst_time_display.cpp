// Time stamps and the time texts derived from them, against a fixed clock. All moments are local
// times, so the expected texts hold in any time zone.
#include "fixed_clock.h"

#include "component_data/model/chat/message_result_do.h"
#include "component_data/model/chat/session_do.h"
#include "component_data/model/time_stamp.h"

#include <QTest>

namespace {

QDateTime local(int year, int month, int day, int hour, int minute, int second = 0) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

// Noon leaves room on both sides: 180 s before or after is still 15 June, so only rows that mean
// to change the day do.
const QDateTime midJune = local(2024, 6, 15, 12, 0);

// An invalid moment stands for an absent stamp in the rows below.
std::optional<qint64> stampOf(const QDateTime& moment, bool inSeconds) {
    if (!moment.isValid())
        return std::nullopt;
    return inSeconds ? moment.toSecsSinceEpoch() : moment.toMSecsSinceEpoch();
}

// An invalid moment leaves the whole detail empty, not a detail with an empty created field; the
// "no detail" rows rely on that. Both units describe one moment, the seconds form with its
// milliseconds cut off.
MessageResultDO answerCreatedAt(const QDateTime& moment, bool inSeconds = false) {
    MessageResultDO answer;
    answer.id = QStringLiteral("chatcmpl-1");
    if (moment.isValid())
        answer.detail.emplace().created = stampOf(moment, inSeconds);
    return answer;
}

} // namespace

class TimeDisplayTest : public QObject {
    Q_OBJECT

private slots:
    // The size of a stamp alone picks its unit: from 31536000000 up it counts milliseconds, below
    // that seconds. So 1718445600 and 1718445600000 both give 2024-06-15 10:00 UTC, while
    // 31535999999, one less than the bound, is read as seconds and lands far in the future.
    void stampRule_data() {
        QTest::addColumn<qint64>("stamp");
        QTest::addColumn<QDateTime>("moment");
        const QDateTime june = QDateTime(QDate(2024, 6, 15), QTime(10, 0), Qt::UTC);
        QTest::newRow("seconds") << qint64(1718445600) << june;
        QTest::newRow("the same moment in milliseconds") << qint64(1718445600000) << june;
        QTest::newRow("last millisecond of 1970 is taken as seconds")
            << qint64(31535999999) << QDateTime::fromSecsSinceEpoch(31535999999, Qt::UTC);
        QTest::newRow("first millisecond of 1971")
            << qint64(31536000000) << QDateTime(QDate(1971, 1, 1), QTime(0, 0), Qt::UTC);
        QTest::newRow("zero") << qint64(0) << QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
    }
    void stampRule() {
        QFETCH(qint64, stamp);
        QFETCH(QDateTime, moment);
        // QDateTime compares moments and not their time zones, so a result in local time equals
        // the UTC value of the row.
        QCOMPARE(dateTimeOfStamp(stamp), moment);
    }

    void absentStampIsNow() {
        // Needs a name: an unnamed clock would be destroyed at the end of this statement, before
        // the comparison below reads the time.
        const FixedClock clock(midJune);
        QCOMPARE(dateTimeOfStamp(std::nullopt), midJune);
    }

    // Less than 180 s to either side reads "刚刚". Beyond that the calendar day decides: today gives
    // the hour and minute, the day before adds "昨天", and other days, future ones included, put
    // month and day before the time, with no year even for 2023.
    void messageTime_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("created");
        QTest::addColumn<bool>("inSeconds");
        QTest::addColumn<QString>("shown");
        const QDateTime n = midJune;
        QTest::newRow("179 s before") << n << n.addSecs(-179) << false << "刚刚";
        QTest::newRow("179 s ahead") << n << n.addSecs(179) << false << "刚刚";
        QTest::newRow("180 s before") << n << n.addSecs(-180) << false << "11:57";
        QTest::newRow("180 s ahead") << n << n.addSecs(180) << false << "12:03";
        QTest::newRow("early today") << n << local(2024, 6, 15, 0, 5) << false << "00:05";
        QTest::newRow("late yesterday") << n << local(2024, 6, 14, 23, 59) << false << "昨天23:59";
        QTest::newRow("yesterday in seconds")
            << n << local(2024, 6, 14, 8, 30) << true << "昨天08:30";
        // From 23:58 to 00:01 is exactly 180 s, just outside the window, and the dates differ, so
        // the text says yesterday though only minutes have passed.
        QTest::newRow("three minutes ago, across midnight")
            << local(2024, 6, 15, 0, 1) << local(2024, 6, 14, 23, 58) << false << "昨天23:58";
        QTest::newRow("two days ago") << n << local(2024, 6, 13, 8, 30) << false << "06-13 08:30";
        QTest::newRow("last year") << n << local(2023, 12, 31, 22, 0) << false << "12-31 22:00";
        QTest::newRow("tomorrow") << n << local(2024, 6, 16, 9, 0) << false << "06-16 09:00";
        QTest::newRow("no detail") << n << QDateTime() << false << "刚刚";
    }
    void messageTime() {
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, created);
        QFETCH(bool, inSeconds);
        QFETCH(QString, shown);
        const FixedClock clock(now);
        QCOMPARE(answerCreatedAt(created, inSeconds).time(), shown);
    }

    void inLastHour_data() {
        QTest::addColumn<QDateTime>("created");
        QTest::addColumn<bool>("inLastHour");
        const QDateTime n = midJune;
        // Distance is counted in whole minutes: 3659 s is 60 full minutes and still passes, 3660 s
        // is 61 and does not. The sign is dropped, so moments ahead follow the same bound.
        QTest::newRow("60 min 59 s before") << n.addSecs(-(60 * 60 + 59)) << true;
        QTest::newRow("61 min before") << n.addSecs(-61 * 60) << false;
        QTest::newRow("60 min 59 s ahead") << n.addSecs(60 * 60 + 59) << true;
        QTest::newRow("two hours ahead") << n.addSecs(2 * 60 * 60) << false;
        QTest::newRow("yesterday") << n.addDays(-1) << false;
        QTest::newRow("no detail") << QDateTime() << true;
    }
    void inLastHour() {
        QFETCH(QDateTime, created);
        QFETCH(bool, inLastHour);
        const FixedClock clock(midJune);
        QCOMPARE(answerCreatedAt(created).inLastHour(), inLastHour);
        // Questions store milliseconds, the service seconds: both must age alike.
        QCOMPARE(answerCreatedAt(created, true).inLastHour(), inLastHour);
    }

    void formattedTime_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("updated");
        QTest::addColumn<bool>("inSeconds");
        QTest::addColumn<QString>("shown");
        const QDateTime n = midJune;
        QTest::newRow("today") << n << local(2024, 6, 15, 9, 5) << false << "09:05";
        QTest::newRow("today in seconds") << n << local(2024, 6, 15, 9, 5) << true << "09:05";
        QTest::newRow("yesterday") << n << local(2024, 6, 14, 22, 10) << false << "昨天22:10";
        QTest::newRow("earlier this year") << n << local(2024, 1, 2, 8, 0) << false << "01-02";
        QTest::newRow("31 December of last year")
            << n << local(2023, 12, 31, 23, 0) << false << "2023-12-31";
        QTest::newRow("1 January of last year")
            << n << local(2023, 1, 1, 0, 0) << false << "2023-01-01";
        QTest::newRow("two years back") << n << local(2022, 12, 31, 8, 0) << false << "12-31";
        // The check for yesterday wins over the one for last year: both hold for this pair, and
        // the text is the time and not 2023-12-31.
        QTest::newRow("31 December seen on 1 January is yesterday")
            << local(2024, 1, 1, 10, 0) << local(2023, 12, 31, 23, 0) << false << "昨天23:00";
        // updateAt stays nullopt and counts as now, so the text is the fixed clock's own 12:00.
        QTest::newRow("never updated") << n << QDateTime() << false << "12:00";
    }
    void formattedTime() {
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, updated);
        QFETCH(bool, inSeconds);
        QFETCH(QString, shown);
        const FixedClock clock(now);
        SessionDO session;
        session.updateAt = stampOf(updated, inSeconds);
        QCOMPARE(session.formattedTime(), shown);
    }
};

// Runs on QCoreApplication, so no display is needed. The moc include below must stay: the Q_OBJECT
// class is declared in this .cpp and its meta-object code is compiled from there.
QTEST_GUILESS_MAIN(TimeDisplayTest)
#include "tst_time_display.moc"
