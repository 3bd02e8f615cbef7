// Visitors: kinds by day, arrivals, the queue, the counter, thinking,
// impatience and payment.
#include <set>

#include "tests/studio/studio_fixture.h"

namespace {

using stest::FramesFor;
using stest::StudioTest;

// Each helper steps just one part of the queue, either the per-visitor update or the arrival tick,
// so a test sees that part alone.
class VisitorsTest : public StudioTest {
protected:
    void Queue(int frames = 1) { Step(frames, [] { Queue_UpdateAll(); }); }
    void Arrivals(int frames = 1) { Step(frames, [] { Queue_ArrivalTick(); }); }
};

// Visitor_ChooseKind answers "skip" when the queue already holds as many visitors as the day
// number, on days 1 to 5. From day 6 that cap is gone: 5 present is not a skip.
TEST_F(VisitorsTest, TheFirstDaysLimitTheQueueToTheDaysNumber) {
    struct Row {
        std::int32_t day;
        int present;
        bool skip;
    };
    for (const Row r : {Row{1, 0, false}, Row{1, 1, true}, Row{2, 1, false}, Row{2, 2, true},
                        Row{3, 3, true}, Row{4, 3, false}, Row{4, 4, true}, Row{5, 4, false},
                        Row{5, 5, true}, Row{6, 4, false}, Row{6, 5, false}}) {
        currentDay = r.day;
        Queue_Clear();
        visitorQueue.count = r.present;
        // Present slots get a real kind so the choice can compare against the last one.
        for (int i = 0; i < r.present; ++i) visitorQueue.visitors[i].kind = kVisitorKinds[9];
        EXPECT_EQ(std::string(Visitor_ChooseKind()) == "skip", r.skip) << r.day << " " << r.present;
    }
}

// The number of allowed kinds grows with the day: 2 on day 2, 3 on days 3–4, 4 on 5–6, 5 on 7–9, 6
// on 10–11, 7 on 12–15, 8 on 16–20, 9 on 21–25 and 10 from 26.
TEST_F(VisitorsTest, KindsWidenWithTheDaysAndNeverRepeatTheLastOne) {
    struct Row {
        std::int32_t day;
        int kinds;
    };
    for (const Row r : {Row{2, 2}, Row{3, 3}, Row{4, 3}, Row{5, 4}, Row{6, 4}, Row{7, 5},
                        Row{9, 5}, Row{10, 6}, Row{11, 6}, Row{12, 7}, Row{15, 7}, Row{16, 8},
                        Row{20, 8}, Row{21, 9}, Row{25, 9}, Row{26, 10}, Row{30, 10}}) {
        currentDay = r.day;
        std::set<std::string> seen;
        // 400 draws under the fixture's fixed seed are enough to meet every allowed kind but the
        // excluded last one, hence kinds − 1.
        for (int i = 0; i < 400; ++i) {
            Queue_Clear();
            visitorQueue.count = 1;
            visitorQueue.visitors[0].kind = kVisitorKinds[0];  // a "boy" is last
            const std::string kind = Visitor_ChooseKind();
            EXPECT_NE(kind, "boy") << r.day;
            seen.insert(kind);
        }
        EXPECT_EQ(int(seen.size()), r.kinds - 1) << r.day;
        for (int k = r.kinds; k < kVisitorKindCount; ++k) EXPECT_EQ(seen.count(kVisitorKinds[k]), 0u);
    }
    // Day 1 with an empty queue always gives "boy".
    currentDay = 1;
    Queue_Clear();
    EXPECT_STREQ(Visitor_ChooseKind(), "boy");
}

// A new visitor enters at x 0 with y between 75 and 85 and an id from 1 to 1000. It has no wish
// (-1 fields, empty kind), and its four option prices are a shuffle of 0 to 3.
TEST_F(VisitorsTest, ANewVisitorStartsAtTheLeftWithAPricePermutation) {
    Visitor& v = AddVisitor("lady");
    EXPECT_EQ(visitorQueue.count, 1);
    EXPECT_STREQ(v.kind, "lady");
    EXPECT_EQ(v.state, kStateStand);
    EXPECT_EQ(v.x, 0);
    EXPECT_GE(v.y, 75);
    EXPECT_LE(v.y, 85);
    EXPECT_GE(v.id, 1);
    EXPECT_LE(v.id, 1000);
    EXPECT_EQ(v.wish.visitorId, -1);
    EXPECT_EQ(v.wish.colour, -1);
    EXPECT_EQ(v.wish.paper, -1);
    EXPECT_STREQ(v.wish.kind, "");
    std::set<std::int32_t> prices(std::begin(v.optionPrice), std::end(v.optionPrice));
    EXPECT_EQ(prices, (std::set<std::int32_t>{0, 1, 2, 3}));

    // On day 1 the prices are not shuffled: option i costs i.
    currentDay = 1;
    Visitor& first = AddVisitor("boy");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(first.optionPrice[i], i);
}

// Fifty rounds under the seed check that the queue stops at five and that ids drawn at random
// never repeat within one queue.
TEST_F(VisitorsTest, NoMoreThanFiveAndNeverTheSameIdTwice) {
    for (int round = 0; round < 50; ++round) {
        Queue_Clear();
        for (int i = 0; i < 7; ++i) Queue_AddVisitor("man");
        Queue_AddVisitor("skip");
        ASSERT_EQ(visitorQueue.count, 5);
        std::set<std::int32_t> ids;
        for (int i = 0; i < 5; ++i) ids.insert(visitorQueue.visitors[i].id);
        EXPECT_EQ(ids.size(), 5u);
    }
}

// Removal shifts later visitors down and renumbers queueSlot as 5 − index, so the front visitor
// always holds slot 5.
TEST_F(VisitorsTest, RemovingKeepsTheOrderAndRenumbersTheSlots) {
    for (const char* k : {"boy", "woman", "man", "model"}) AddVisitor(k);
    Queue_Remove(1);
    ASSERT_EQ(visitorQueue.count, 3);
    EXPECT_STREQ(visitorQueue.visitors[0].kind, "boy");
    EXPECT_STREQ(visitorQueue.visitors[1].kind, "man");
    EXPECT_STREQ(visitorQueue.visitors[2].kind, "model");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(visitorQueue.visitors[i].queueSlot, 5 - i);
}

// After 8 s of walking, the bases sit 110 apart from 490 down to 50.
TEST_F(VisitorsTest, TheQueueStandsRightToLeftAndTheCounterIsBelowIt) {
    for (const char* k : {"boy", "woman", "man", "model", "audio"}) AddVisitor(k);
    Queue(FramesFor(8));
    const float slots[] = {490, 380, 270, 160, 50};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(visitorQueue.visitors[i].x, slots[i], 0.5f) << i;
    // The counter visitor is drawn at x 67 and 160 lower through its offset, while x keeps the
    // queue spot it returns to.
    Visitor& v = visitorQueue.visitors[2];
    v.atCounter = 1;
    Queue(FramesFor(4));
    EXPECT_NEAR(Visitor_PosX(v), 67, 0.5f);
    EXPECT_NEAR(Visitor_PosY(v), v.y + 160, 0.5f);
    EXPECT_NEAR(v.x, 270, 0.5f);  // the base stays; the offset carries it
}

// Day one ends arrivals after its single boy: none come while the fee waits at the desk, nor after
// it is collected.
TEST_F(VisitorsTest, DayOneBringsOneBoyAndNobodyElse) {
    currentDay = 1;
    Arrivals(1);
    ASSERT_EQ(visitorQueue.count, 1);
    EXPECT_STREQ(visitorQueue.visitors[0].kind, "boy");
    Arrivals(FramesFor(30));
    EXPECT_EQ(visitorQueue.count, 1);
    Queue_Remove(0);
    St("table").pendingMoney = 20;  // paid, not collected
    Arrivals(FramesFor(12));
    EXPECT_EQ(visitorQueue.count, 0);
    St("table").pendingMoney = 0;
    dayEarnings = 20;  // collected
    Arrivals(FramesFor(12));
    EXPECT_EQ(visitorQueue.count, 0);
}

// On day 7 an empty queue gets a visitor at once; otherwise the next try comes 10 s later, after
// 9.9 s but by 10.1 s.
TEST_F(VisitorsTest, LaterDaysTryEveryTenSecondsOrAtOnceWhenEmpty) {
    currentDay = 7;
    Arrivals(1);
    EXPECT_EQ(visitorQueue.count, 1);
    Arrivals(FramesFor(9.9f));
    EXPECT_EQ(visitorQueue.count, 1);
    Arrivals(FramesFor(0.2f));
    EXPECT_EQ(visitorQueue.count, 2);
    Queue_Clear();
    Arrivals(1);
    EXPECT_EQ(visitorQueue.count, 1);
}

// The shop window's state 1 stops all arrivals. Money waiting at the desk stops a fifth visitor;
// once it is cleared, the fifth comes within 11 s.
TEST_F(VisitorsTest, ArrivalsStopWhenClosedOrWhenMoneyWaitsForAFullQueue) {
    currentDay = 7;
    St("vitrina").state = 1;
    Arrivals(FramesFor(25));
    EXPECT_EQ(visitorQueue.count, 0);
    St("vitrina").state = 0;
    for (int i = 0; i < 4; ++i) AddVisitor(i % 2 ? "boy" : "man");
    St("table").pendingMoney = 10;
    Arrivals(FramesFor(25));
    EXPECT_EQ(visitorQueue.count, 4);
    St("table").pendingMoney = 0;
    Arrivals(FramesFor(11));
    EXPECT_EQ(visitorQueue.count, 5);
}

// 70 s of ten-second tries is more than enough to fill up, so the counts show the day caps rather
// than the timing.
TEST_F(VisitorsTest, DayFourCapsAtFourAndDayTwoAtTwo) {
    for (const auto& [day, cap] : {std::pair{4, 4}, std::pair{2, 2}}) {
        currentDay = day;
        Queue_Clear();
        Arrivals(FramesFor(70));
        EXPECT_EQ(visitorQueue.count, cap) << day;
    }
}

// Clicks aim at the visitor's drawn position plus 96. Calling marks hint 1, a second call is
// refused while someone stands at the counter, and clicking the counter visitor sends it back.
TEST_F(VisitorsTest, AClickCallsOneVisitorToTheCounterAndBack) {
    Visitor& a = AddVisitor("boy");
    Visitor& b = AddVisitor("woman");
    Queue(FramesFor(6));
    auto clickOn = [&](const Visitor& v) {
        ClickAt(Visitor_PosX(v) + 96, Visitor_PosY(v) + 96, [] { Queue_UpdateAll(); });
    };
    clickOn(a);
    EXPECT_EQ(a.atCounter, 1);
    EXPECT_TRUE(Hint_Seen(1));
    clickOn(b);
    EXPECT_EQ(b.atCounter, 0);  // only one at a time
    Queue(FramesFor(3));
    clickOn(a);
    EXPECT_EQ(a.atCounter, 0);
    EXPECT_FALSE(Hint_Seen(5));
}

// Sending back marks hint 5 only while hint 5 is the one showing.
TEST_F(VisitorsTest, SendingBackWhileHintFiveShowsMarksIt) {
    Visitor& a = AddVisitor("boy");
    a.atCounter = 1;
    Queue(FramesFor(3));
    currentHint = 5;
    ClickAt(Visitor_PosX(a) + 96, Visitor_PosY(a) + 96, [] { Queue_UpdateAll(); });
    EXPECT_EQ(a.atCounter, 0);
    EXPECT_TRUE(Hint_Seen(5));
}

// The wish shows 4 s after the first call: not by 3.8 s, but by 4.1 s, even though the visitor
// went back after 1 s. It carries colour 1–4, paper 0–1 and no price (-1).
TEST_F(VisitorsTest, TheWishComesFourSecondsAfterTheFirstCall) {
    Visitor& v = AddVisitor("man");
    v.atCounter = 1;
    Queue(FramesFor(1));
    v.atCounter = 0;  // sent back early: the thinking goes on
    Queue(FramesFor(2.8f));
    EXPECT_EQ(v.wishShown, 0);
    Queue(FramesFor(0.3f));
    EXPECT_EQ(v.wishShown, 1);
    EXPECT_EQ(v.wish.visitorId, v.id);
    EXPECT_STREQ(v.wish.kind, "man");
    EXPECT_GE(v.wish.colour, 1);
    EXPECT_LE(v.wish.colour, 4);
    EXPECT_GE(v.wish.paper, 0);
    EXPECT_LE(v.wish.paper, 1);
    EXPECT_EQ(v.wish.price, -1);
}

// Day one fixes the wish at colour 3 on paper 1 and never raises impatience, so 200 s pass without
// the visitor leaving.
TEST_F(VisitorsTest, DayOnesWishIsGreenOnSunPaperAndPatienceNeverRunsOut) {
    currentDay = 1;
    Visitor& v = AddVisitor("boy");
    v.atCounter = 1;
    Queue(FramesFor(200));
    EXPECT_EQ(v.wish.colour, 3);
    EXPECT_EQ(v.wish.paper, 1);
    EXPECT_EQ(v.impatience, 0);
    EXPECT_EQ(visitorQueue.count, 1);
}

// Impatience rises 0.04 a second, twice that while the dog is active, and 0.035 with the
// second-level desk: 0.4, 0.8 and 0.35 after 10 s.
TEST_F(VisitorsTest, ImpatienceGrowsByTheDogAndTheCat) {
    struct Row {
        bool dog;
        const char* desk;
        float perSecond;
    };
    for (const Row r : {Row{false, "table1", 0.04f}, Row{true, "table1", 0.08f},
                        Row{false, "table2", 0.035f}}) {
        Queue_Clear();
        dog.active = r.dog ? 1 : 0;
        CopyName(St("table").name, r.desk);
        Visitor& v = AddVisitor("audio");
        Queue(FramesFor(10));
        EXPECT_NEAR(v.impatience, r.perSecond * 10, 0.005f) << r.desk << r.dog;
    }
}

// At 0.04 a second the visitor leaves when impatience reaches 5, and leaving puts no money on the
// desk.
TEST_F(VisitorsTest, AVisitorLeavesWithoutPayingOncePatienceIsGone) {
    Visitor& v = AddVisitor("black");
    v.impatience = 4.99f;  // 0.25 s to go
    Queue(FramesFor(0.2f));
    EXPECT_EQ(visitorQueue.count, 1);
    Queue(FramesFor(0.1f));
    EXPECT_EQ(visitorQueue.count, 0);
    EXPECT_EQ(St("table").pendingMoney, 0);
}

// Two seconds cover at least one restart of the loop, where the raised impatience picks the angry
// state.
TEST_F(VisitorsTest, MoodChoosesTheAnimationAtTheStartOfEachLoop) {
    Visitor& v = AddVisitor("girl");
    v.impatience = 4.2f;
    Queue(FramesFor(2));
    EXPECT_EQ(v.state, kStateAngry);
}

// While thanking, a click does not call the visitor and impatience stays frozen.
TEST_F(VisitorsTest, AThankingVisitorCannotBeClickedAndStaysPatient) {
    Visitor& v = AddVisitor("vip");
    Queue(FramesFor(3));
    Visitor_StartThanks(v, PhotoOrder{});
    const float patience = v.impatience;
    ClickAt(Visitor_PosX(v) + 96, Visitor_PosY(v) + 96, [] { Queue_UpdateAll(); });
    EXPECT_EQ(v.atCounter, 0);
    Queue(FramesFor(0.5f));
    EXPECT_EQ(v.impatience, patience);
}

// The rows written as sums take off the whole part of the impatience: 1.0 costs 1, 4.9 costs 4 and
// 0.5 costs nothing.
TEST_F(VisitorsTest, PaymentTable) {
    struct Row {
        std::int32_t price, paper;
        float impatience;
        const char *catalogue, *plain, *sun;
        std::int32_t pay;
    };
    const Row rows[] = {
        {3, 1, 2.7f, "lister3", "bstol1", "pstol3", 53},
        {0, 0, 0.0f, "lister1", "bstol1", "pstol1", 5},
        {2, 0, 4.9f, "lister2", "bstol3", "pstol1", 2 * 10 + 5 - 4 + 10 + 5},
        {1, 0, 1.0f, "lister1", "bstol2", "pstol3", 10 + 5 - 1 + 5},
        {1, 1, 0.5f, "lister1", "bstol3", "pstol2", 10 + 5 + 5},
    };
    for (const Row& r : rows) {
        CopyName(St("lister").name, r.catalogue);
        CopyName(St("bstol").name, r.plain);
        CopyName(St("pstol").name, r.sun);
        // A bare visitor outside the queue, so the pay depends only on the order passed to
        // Visitor_StartThanks, its impatience and the three station names.
        Visitor v{};
        v.impatience = r.impatience;
        PhotoOrder print{};
        print.price = r.price;
        print.paper = r.paper;
        Visitor_StartThanks(v, print);
        EXPECT_EQ(Visitor_Payment(v), r.pay) << r.price << r.catalogue << r.plain << r.sun;
    }
}

// With nobody at the counter, every query returns its empty answer: -1, "" or false.
TEST_F(VisitorsTest, QueriesAnswerForTheCounterVisitor) {
    EXPECT_TRUE(Queue_NobodyAtCounter());
    EXPECT_EQ(Queue_CounterId(), -1);
    EXPECT_STREQ(Queue_CounterKind(), "");
    EXPECT_EQ(Queue_CounterPrice(0), -1);
    EXPECT_FALSE(Queue_CounterHasWish());
    EXPECT_FALSE(Queue_LastKindIs("boy"));
    AddVisitor("boy");
    // The second visitor stands at the counter, so the queries answer for it, not for the first.
    Visitor& w = VisitorWithWish("woman", 2, 1);
    EXPECT_FALSE(Queue_NobodyAtCounter());
    EXPECT_EQ(Queue_CounterId(), w.id);
    EXPECT_STREQ(Queue_CounterKind(), "woman");
    EXPECT_EQ(Queue_CounterPrice(2), w.optionPrice[2]);
    EXPECT_TRUE(Queue_CounterHasWish());
    EXPECT_TRUE(Queue_LastKindIs("woman"));
    // Queue_FindWish returns the queue index (1 here), ignores the price and misses with -1 once
    // the paper differs.
    EXPECT_EQ(Queue_FindWish(w.wish), 1);
    PhotoOrder other = w.wish;
    other.price = 3;  // the price does not count
    EXPECT_EQ(Queue_FindWish(other), 1);
    other.paper = 0;
    EXPECT_EQ(Queue_FindWish(other), -1);
}

}  // namespace
