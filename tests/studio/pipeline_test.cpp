// The photo pipeline: camera, paper desks and printer, worked by the hero
// (here: the hero's work is taken as just finished at the station).
#include "tests/studio/studio_fixture.h"

namespace {

using stest::FramesFor;
using stest::StudioTest;

// Each helper builds on the one before: PhotoTaken, then PhotoAtPrinter, then PrintDone. Each
// returns the same visitor, so a test can start at any stage of the pipeline.
class PipelineTest : public StudioTest {
protected:
    // A visitor at the counter with its wish, a backdrop and a frame option
    // chosen, and the camera's photo taken.
    Visitor& PhotoTaken(std::int32_t colour = 2, std::int32_t paper = 0) {
        Visitor& v = VisitorWithWish("woman", colour, paper);
        // The backdrop panel must match the wish colour and the catalogue must have a frame
        // chosen. Without either, WorkCamera takes no photo, as the backdrop test shows.
        St("pult").state = colour;
        St("lister").state = 1;
        WorkCamera();
        return v;
    }
    // The photo carried to the printer (the visitor back in the queue).
    Visitor& PhotoAtPrinter(std::int32_t colour = 2, std::int32_t paper = 0) {
        Visitor& v = PhotoTaken(colour, paper);
        // With nobody at the counter, the next WorkCamera carries the photo to the printer instead
        // of shooting again.
        v.atCounter = 0;
        WorkCamera();
        return v;
    }
    // The print finished and waiting at the printer.
    Visitor& PrintDone(std::int32_t colour = 2, std::int32_t paper = 0) {
        Visitor& v = PhotoAtPrinter(colour, paper);
        // Paper 1 is brought from "pstol" and any other value from "bstol", matching the rows of
        // the desk test.
        WorkDesk(paper == 1 ? "pstol" : "bstol");
        WorkPrinter();
        // 3.4 seconds is longer than the slowest print time checked below (100/30, about 3.33 s),
        // so the print is finished whatever the printer's level.
        Stations(FramesFor(3.4f));
        return v;
    }
};

TEST_F(PipelineTest, TheCameraTakesAPhotoForTheCounterVisitor) {
    Visitor& v = PhotoTaken(4);
    const Station& camera = St("photo");
    EXPECT_EQ(camera.hasPhoto, 1);
    EXPECT_EQ(camera.shotsUsed, 1);
    EXPECT_EQ(camera.order.visitorId, v.id);
    EXPECT_EQ(camera.order.colour, 4);
    // Index 1 of optionPrice is used because PhotoTaken set the catalogue state to 1.
    EXPECT_EQ(camera.order.price, v.optionPrice[1]);
    EXPECT_STREQ(camera.order.kind, "woman");
    EXPECT_EQ(camera.photoPos[0], camera.x + 110);
    EXPECT_EQ(camera.photoPos[1], camera.y + 10);
    EXPECT_TRUE(Hint_Seen(4));
}

TEST_F(PipelineTest, NoPhotoWithoutABackdropOrWithoutAVisitor) {
    // No visitor yet, so there is nothing to photograph.
    WorkCamera();
    EXPECT_EQ(St("photo").hasPhoto, 0);
    VisitorWithWish("boy", 1, 0);
    WorkCamera();  // backdrop not chosen
    EXPECT_EQ(St("photo").hasPhoto, 0);
    EXPECT_EQ(St("photo").shotsUsed, 0);
}

TEST_F(PipelineTest, ThePhotoGoesToThePrinterOnlyWithNobodyAtTheCounter) {
    Visitor& v = PhotoTaken();
    // The visitor is still at the counter, so this call shoots again rather than carrying the
    // photo, and it uses a second shot.
    WorkCamera();  // still at the counter: a second shot replaces the first
    EXPECT_EQ(St("photo").hasPhoto, 1);
    EXPECT_EQ(St("photo").shotsUsed, 2);
    EXPECT_EQ(St("print").hasPhoto, 0);
    // Paper set before the photo arrives must survive the hand-over.
    St("print").order.paper = 1;  // a sheet brought earlier stays
    v.atCounter = 0;
    WorkCamera();
    const Station& printer = St("print");
    EXPECT_EQ(St("photo").hasPhoto, 0);
    EXPECT_EQ(printer.hasPhoto, 1);
    EXPECT_EQ(printer.order.visitorId, v.id);
    EXPECT_EQ(printer.order.paper, 1);
    EXPECT_EQ(printer.photoTarget[0], printer.x + 64);
    EXPECT_EQ(printer.photoTarget[1], printer.y - 16);
}

TEST_F(PipelineTest, TheCameraKeepsItsPhotoWhileThePrinterIsBusy) {
    PhotoAtPrinter();
    // Marking the printer as printing makes it busy, so the waiting photo must stay at the camera.
    St("print").printing = 1;
    Visitor& w = VisitorWithWish("man", 3, 1);
    St("pult").state = 3;
    WorkCamera();
    w.atCounter = 0;
    WorkCamera();
    EXPECT_EQ(St("photo").hasPhoto, 1);
    // The printer's order still belongs to the first visitor, not to the "man".
    EXPECT_STRNE(St("print").order.kind, "man");
}

TEST_F(PipelineTest, FilmRunsOutAndReloadsForFifty) {
    VisitorWithWish("boy", 1, 0);
    St("pult").state = 1;
    Station& camera = St("photo");
    // Ten shots use up the film of the first-level camera, whose capacity the level test gives as
    // 10.
    for (int i = 0; i < 10; ++i) WorkCamera();
    EXPECT_EQ(camera.shotsUsed, 10);
    // Cleared because no reload happens while a photo waits, as the next test checks.
    camera.hasPhoto = 0;
    dayEarnings = 49;
    WorkCamera();
    EXPECT_EQ(camera.shotsUsed, 10);  // 49 is not enough
    EXPECT_EQ(camera.hasPhoto, 0);
    dayEarnings = 50;
    // With 50 available the reload happens. shotsUsed returns to 0 and the camera enters state 1,
    // but the money is not taken yet.
    WorkCamera();
    EXPECT_EQ(camera.shotsUsed, 0);
    EXPECT_EQ(camera.state, 1);
    EXPECT_EQ(dayEarnings, 50);
    // After 0.9 s the 50 is still there; by 1.1 s it is gone. So the charge lands between those
    // two times.
    Stations(FramesFor(0.9f));
    EXPECT_EQ(dayEarnings, 50);
    Stations(FramesFor(0.2f));
    EXPECT_EQ(dayEarnings, 0);  // taken when the "-50" has risen
}

TEST_F(PipelineTest, NoReloadWhileAPhotoWaits) {
    VisitorWithWish("boy", 1, 0);
    St("pult").state = 1;
    Station& camera = St("photo");
    for (int i = 0; i < 10; ++i) WorkCamera();
    // Money is enough, but the photo left from the tenth shot blocks the reload, so state stays 0.
    dayEarnings = 100;
    WorkCamera();
    EXPECT_EQ(camera.shotsUsed, 10);
    EXPECT_EQ(camera.state, 0);
}

TEST_F(PipelineTest, ShotsPerFilmByLevelAndTheFirstDayNeverRunsOut) {
    for (const auto& [name, shots] : {std::pair{"photo1", 10}, {"photo2", 15}, {"photo3", 20}}) {
        CopyName(St("photo").name, name);
        // One frame of the stations lets the capacity follow the renamed level.
        Stations(1);
        EXPECT_EQ(St("photo").shotCapacity, shots) << name;
    }
    // On day 1, thirty shots still leave shotsUsed at 0, and a photo is still waiting.
    currentDay = 1;
    VisitorWithWish("boy", 3, 1);
    St("pult").state = 3;
    for (int i = 0; i < 30; ++i) WorkCamera();
    Stations(1);
    EXPECT_EQ(St("photo").shotsUsed, 0);
    EXPECT_EQ(St("photo").hasPhoto, 1);
}

TEST_F(PipelineTest, TheDesksBringTheirPaperToAFreePrinter) {
    struct Row {
        const char* desk;
        std::int32_t paper;
    };
    for (const Row r : {Row{"bstol", 0}, Row{"pstol", 1}}) {
        WorkDesk(r.desk);
        const Station& printer = St("print");
        EXPECT_EQ(printer.hasPaper, 1) << r.desk;
        EXPECT_EQ(printer.order.paper, r.paper) << r.desk;
        // Both desks aim their paper at the same point on the printer.
        EXPECT_EQ(printer.paperTarget[0], printer.x + 16);
        EXPECT_EQ(printer.paperTarget[1], printer.y + 20);
    }
    EXPECT_TRUE(Hint_Seen(7));
    St("print").printing = 1;
    // The printer is busy, so order.paper keeps the 1 that "pstol" brought.
    WorkDesk("bstol");
    EXPECT_EQ(St("print").order.paper, 1);  // the busy printer takes nothing
}

TEST_F(PipelineTest, PrintingTakesTheTimeOfThePrintersLevel) {
    struct Row {
        const char* name;
        float seconds;
    };
    // Each print time is 100 divided by the level's speed: 30, 45 and 60 give about 3.33, 2.22 and
    // 1.67 seconds.
    for (const Row r : {Row{"print1", 100.0f / 30}, Row{"print2", 100.0f / 45},
                        Row{"print3", 100.0f / 60}}) {
        Studio_ResetStations();
        Queue_Clear();
        // 0.5 is also the zoomTimer value the bot waits for before acting in a day.
        zoomTimer = 0.5f;
        CopyName(St("print").name, r.name);
        PhotoAtPrinter();
        WorkDesk("bstol");
        WorkPrinter();
        ASSERT_EQ(St("print").printing, 1) << r.name;
        // Three frames short of the computed time nothing is printed; three frames past it the
        // print is done. This gives a window of six frames.
        Stations(FramesFor(r.seconds) - 3);
        EXPECT_EQ(St("print").hasPrint, 0) << r.name;
        Stations(6);
        EXPECT_EQ(St("print").hasPrint, 1) << r.name;
        EXPECT_EQ(St("print").printing, 0) << r.name;
        // Printing uses up both the photo and the paper.
        EXPECT_EQ(St("print").hasPhoto, 0) << r.name;
        EXPECT_EQ(St("print").hasPaper, 0) << r.name;
    }
    EXPECT_TRUE(Hint_Seen(8));
}

TEST_F(PipelineTest, NoPrintingWithoutBothPhotoAndPaper) {
    // A photo without paper does not print.
    PhotoAtPrinter();
    WorkPrinter();
    EXPECT_EQ(St("print").printing, 0);
    Queue_Clear();
    Studio_ResetStations();
    zoomTimer = 0.5f;
    // After the reset, paper without a photo does not print either.
    WorkDesk("pstol");
    WorkPrinter();
    EXPECT_EQ(St("print").printing, 0);
}

TEST_F(PipelineTest, AMatchingPrintFliesToItsVisitorWhoThanksAndPays) {
    Visitor& v = PrintDone(2, 0);
    const std::int32_t price = v.optionPrice[1];
    const std::int32_t id = v.id;
    // The print's colour matches the visitor's wish, so it is sent to that visitor.
    WorkPrinter();
    EXPECT_EQ(St("print").printToVisitor, 1);
    Stations(FramesFor(1.0f));
    EXPECT_EQ(St("print").hasPrint, 0);
    ASSERT_EQ(visitorQueue.count, 1);
    EXPECT_EQ(visitorQueue.visitors[0].state, kStateThanks);
    // The extra 1.5 s of station and queue updates ends the thanks. The visitor leaves and the
    // payment lands on the cash desk.
    Step(FramesFor(1.5f), [] {
        Studio_UpdateStations();
        Queue_UpdateAll();
    });
    EXPECT_EQ(visitorQueue.count, 0);
    // 10 per price level plus 5, less one per whole unit of impatience.
    EXPECT_EQ(St("table").pendingMoney, price * 10 + 5) << id;
}

TEST_F(PipelineTest, APrintNobodyWantsGoesIntoTheBinAtACost) {
    struct Row {
        const char* bin;
        std::int32_t earnings, left;
    };
    // "trash1" costs 40 (100 becomes 60) and stops at zero (30 becomes 0). "trash2" costs 20 (30
    // becomes 10).
    for (const Row r : {Row{"trash1", 100, 60}, Row{"trash1", 30, 0}, Row{"trash2", 30, 10}}) {
        Studio_ResetStations();
        Queue_Clear();
        zoomTimer = 0.5f;
        CopyName(St("trash").name, r.bin);
        Visitor& v = PrintDone(2, 0);
        // The wish no longer matches the photographed colour, so the print goes to the bin.
        v.wish.colour = 3;  // not what was photographed
        dayEarnings = r.earnings;
        WorkPrinter();
        EXPECT_EQ(St("print").printToVisitor, 0);
        Stations(FramesFor(1.0f));
        EXPECT_EQ(St("print").hasPrint, 0) << r.bin;
        EXPECT_EQ(dayEarnings, r.left) << r.bin << " " << r.earnings;
        EXPECT_EQ(St("trash").state, 1) << r.bin;
    }
}

TEST_F(PipelineTest, APrintInFlightTurnsToTheBinWhenItsVisitorLeaves) {
    PrintDone(2, 0);
    WorkPrinter();
    Stations(2);
    ASSERT_EQ(St("print").hasPrint, 1);
    // The visitor is removed two frames into the flight. The print is then binned at the same cost
    // of 40 as the "trash1" row.
    Queue_Remove(0);  // gone in a huff
    dayEarnings = 100;
    Stations(FramesFor(1.0f));
    EXPECT_EQ(St("print").hasPrint, 0);
    EXPECT_EQ(dayEarnings, 60);
}

TEST_F(PipelineTest, ThePaymentUsesThePrintThatWasDelivered) {
    Visitor& v = PrintDone(2, 1);
    const std::int32_t price = v.optionPrice[1];
    WorkPrinter();
    Stations(FramesFor(1.0f));
    ASSERT_EQ(v.state, kStateThanks);
    // The next photo reaches the printer before the thanks end.
    St("print").order.price = price == 3 ? 0 : 3;
    St("print").order.paper = 0;
    // The expected payment still uses the delivered print's price, plus 10 more, with the paper
    // desk raised to "pstol3" before the payment.
    CopyName(St("pstol").name, "pstol3");
    Step(FramesFor(1.5f), [] {
        Studio_UpdateStations();
        Queue_UpdateAll();
    });
    EXPECT_EQ(St("table").pendingMoney, price * 10 + 5 + 10);
}

}  // namespace
