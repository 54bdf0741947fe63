/*
 * Drives the view in a real window and checks what it paints, how far it scrolls and what it asks
 * the application to do. A typical test sizes the window with ShowAt, writes pictures, hands their
 * folder to StartFolder and waits for WaitFinished before it looks at the grid, because thumbnails
 * are not complete until then. Painted results are read back from Screen() by colour or by the
 * columns that hold dark text, so the expected positions repeat the view's layout numbers. Play
 * requests, posted commands and messages land in the fixture's lists instead of having a visible
 * effect. The summary and start text tests need no folder and depend only on the document's
 * settings and the view's font.
 */
#include "ViewFixture.h"

#include "authoring/core/MontarraCommands.h"
#include "kit/core/ShowPath.h"
#include "kit/core/StringTable.h"
#include "show/ShowConstants.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QPushButton>
#include <QTest>

namespace authoring {
namespace {

using namespace views_test;

using ShowViewTest = ViewTest;

/// Leftmost and rightmost dark pixel in rows [top, bottom); -1, -1 for none.
std::pair<int, int> DarkColumns(const QImage& image, int top, int bottom) {
    int left = -1;
    int right = -1;
    // Rows outside the image are clipped, so a band that lies wholly below it yields -1, -1 and no
    // pixel is read out of range.
    for (int y = std::max(0, top); y < std::min(bottom, image.height()); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                // The first hit has to replace the -1, since std::min with -1 would keep it for
                // good. The right edge needs no such case because each real column is larger than
                // -1.
                left = left < 0 ? x : std::min(left, x);
                right = std::max(right, x);
            }
    return {left, right};
}

TEST_F(ShowViewTest, StartTextIsTheTitleAndTheBrowserHintCentred) {
    for (const bool browsing : {false, true}) {
        SCOPED_TRACE(browsing);
        view->SetBrowserModeShown(browsing);
        ShowAt(500, 300);
        const QImage screen = Screen();
        const QFontMetrics metrics(view->viewFont());
        const int lineHeight = metrics.height();
        const auto [titleLeft, titleRight] = DarkColumns(screen, 1, 1 + lineHeight);
        const int titleWidth =
            metrics.horizontalAdvance(QString::fromLatin1(CMontarraView::kTitle));
        ASSERT_GE(titleLeft, 0);
        // In the 500-pixel pane a title 100 pixels wide should run from 200 to 300. The few pixels
        // of tolerance are there because the ink of a letter does not fill its advance width
        // exactly.
        EXPECT_NEAR(titleLeft, (500 - titleWidth) / 2, 3);
        EXPECT_NEAR(titleRight, (500 + titleWidth) / 2, 3);
        const QString second =
            QString::fromStdString(kit::StringTable(kit::Program::Montarra)
                                       .Text(browsing ? CMontarraView::kStartTextBrowsingString
                                                      : CMontarraView::kStartTextString));
        ASSERT_FALSE(second.isEmpty());
        // With no show open a click on a folder shows its pictures in either mode.
        EXPECT_TRUE(second.startsWith(QStringLiteral("Choose a folder on the left"))) << browsing;
        const int width = metrics.horizontalAdvance(second);
        EXPECT_LT(width, 500) << "the hint fits the pane's usual width";
        const auto [lineLeft, lineRight] = DarkColumns(screen, 1 + lineHeight, 1 + 2 * lineHeight);
        EXPECT_NEAR(lineLeft, (500 - width) / 2, 3);
        EXPECT_NEAR(lineRight, (500 + width) / 2, 4) << "the text of this mode is drawn";
    }
}

TEST_F(ShowViewTest, SummaryListsPicturePartsOfTheLines) {
    document.settings.loaded = true;
    // One picture: the summary alone, without the button of folder and list shows.
    document.settings.imageInfoType = show::kSourcePicture;
    document.settings.settingsPath = "/shows/summer/show.ini";
    // This line has an info part after the semicolon and the next has none, so both a cut and an
    // uncut line are measured.
    document.pictureLines.Add(
        "beach.jpg;[INFO]=A very long info text that must not be shown at all");
    document.pictureLines.Add("dunes.jpg");
    view->OnInitialUpdate();
    ShowAt(500, 300);
    const QImage screen = Screen();
    const QFontMetrics metrics(view->viewFont());
    const int lh = metrics.height();
    // Text rows start 2 pixels down and are one font height apart: the path is in row 0, the
    // "Images:" label in row 2 and the pictures from row 3. Measuring one row at a time keeps the
    // ink of its neighbours out of the result.
    const auto [pathLeft, pathRight] = DarkColumns(screen, 2, 2 + lh);
    EXPECT_NEAR(pathLeft, 5, 2);
    EXPECT_NEAR(pathRight, 5 + metrics.horizontalAdvance("/shows/summer/show.ini"), 3);
    const auto [imagesLeft, imagesRight] = DarkColumns(screen, 2 * lh + 2, 3 * lh + 2);
    EXPECT_NEAR(imagesRight, 5 + metrics.horizontalAdvance("Images:"), 3);
    const auto [firstLeft, firstRight] = DarkColumns(screen, 3 * lh + 2, 4 * lh + 2);
    EXPECT_NEAR(firstRight, 5 + metrics.horizontalAdvance("beach.jpg"), 3)
        << "the line is cut before its first \";\"";
    const auto [secondLeft, secondRight] = DarkColumns(screen, 4 * lh + 2, 5 * lh + 2);
    EXPECT_NEAR(secondRight, 5 + metrics.horizontalAdvance("dunes.jpg"), 3);
    // The height follows the font: a line height of 15 gives 2 * 15 + 80 = 110, which leaves room
    // for the second picture's row ending at 5 * 15 + 2 = 77.
    EXPECT_EQ(view->scrollSize(), (ScrollSize{380, 2 * lh + 80}));
}

// Info texts and sounds need a list: the summary of a folder or list show
// offers the editing sheet, which makes one; a single picture has no list.
TEST_F(ShowViewTest, SummaryOffersTextsAndSoundsBesideImagesWithoutCoveringALine) {
    const struct {
        int type;
        bool offered;
    } cases[] = {
        {show::kSourceFolder, true}, {show::kSourceList, true}, {show::kSourcePicture, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        document.settings.loaded = true;
        document.settings.imageInfoType = c.type;
        document.settings.settingsPath = "/shows/summer/show.ini";
        // The document lives through all passes of the loop, so without this the picture lines
        // would pile up from one case to the next.
        document.pictureLines.Clear();
        document.pictureLines.Add("beach.jpg");
        view->OnInitialUpdate();
        ShowAt(500, 300);
        QPushButton* button = view->addTextsButton();
        // isVisible() is true only when the window around the button is shown too, so ShowAt must
        // come before this check.
        ASSERT_EQ(button->isVisible(), c.offered);
        if (!c.offered)
            continue;
        EXPECT_FALSE(button->text().isEmpty());
        EXPECT_FALSE(button->toolTip().isEmpty());
        const int lh = QFontMetrics(view->viewFont()).height();
        const QRect at = button->geometry();
        // The button has to stay in the two rows between path and first picture, and right of the
        // "Images:" label. With a line height of 15 that is from y 17 to y 47.
        EXPECT_GE(at.top(), lh + 2) << "below the show's path";
        EXPECT_LE(at.bottom(), 3 * lh + 2) << "above the first picture";
        EXPECT_GT(at.left(), 5 + QFontMetrics(view->viewFont()).horizontalAdvance("Images:"));
        // Emptied just before the click, so the comparison below sees only what the click posted,
        // and in this pass alone.
        posted.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(posted, std::vector<int>{command::kEditShow});
    }
}

TEST_F(ShowViewTest, GridDrawnWithGreyCellsCentredBitmapsAndNames) {
    ShowAt(274, 400);
    MakePictures("pics", 3, {60, 40});
    StartFolder(dir / "pics");
    ASSERT_TRUE(WaitFinished());
    const QImage screen = Screen();
    const QColor grey(196, 196, 196);
    // Cells at (1,1), (92,1), (1,106); the 60 x 40 bitmap at +1+14, +2+24.
    for (const QPoint cell : {QPoint(1, 1), QPoint(92, 1), QPoint(1, 106)}) {
        // Cells are 90 pixels wide on a pitch of 91, so offset 89 is still grey and offset 90 is
        // the white gap. Flat colours are compared with tolerance 0.
        EXPECT_TRUE(ColourNear(screen, cell.x() + 3, cell.y() + 3, grey, 0));
        EXPECT_TRUE(ColourNear(screen, cell.x() + 89, cell.y() + 80, grey, 0));
        EXPECT_TRUE(ColourNear(screen, cell.x() + 90, cell.y() + 50, Qt::white, 0)) << "pitch gap";
        // A 60-pixel bitmap centred in 90 pixels starts at (90 - 60) / 2 = 15. Offset 15 must
        // therefore be picture and offset 14 still cell; together the two probes pin the left edge
        // to the pixel.
        EXPECT_FALSE(ColourNear(screen, cell.x() + 15, cell.y() + 26, grey, 30))
            << "bitmap's corner";
        EXPECT_TRUE(ColourNear(screen, cell.x() + 14, cell.y() + 26, grey, 0))
            << "left of the bitmap";
        // Copying out the strip under the bitmap makes the columns relative to the cell. A missing
        // name gives -1 and fails the first check below.
        const auto [nameLeft, nameRight] =
            DarkColumns(screen.copy(cell.x(), cell.y() + 90, 90, 14), 0, 14);
        EXPECT_GT(nameLeft, 5) << "a short name is centred";
        EXPECT_LT(nameRight, 85);
    }
    EXPECT_TRUE(ColourNear(screen, 200, 50, Qt::white, 0)) << "no third cell in the first row";
    // The second column ends at 92 + 91 = 183 and the second row at 106 + 105 = 211. The scroll
    // height is one more than that, while the scroll width stays 95 however many columns there
    // are.
    EXPECT_EQ(view->thumbnails().extent(), (GridRect{1, 1, 183, 211}));
    EXPECT_EQ(view->scrollSize(), (ScrollSize{95, 212}));
}

TEST_F(ShowViewTest, ClickSelectsOneThumbnailInYellow) {
    ShowAt(274, 400);
    MakePictures("pics", 3);
    StartFolder(dir / "pics");
    ASSERT_TRUE(WaitFinished());
    QWindow* window = view->window()->windowHandle();
    // The click goes to the native window, so Qt itself finds the widget under the point. That is
    // why positions are given in window coordinates and not in those of the viewport.
    QTest::mouseClick(window, Qt::LeftButton, {}, CellCentreInWindow(1));
    // The probe is 3 pixels inside the cell's corner, where the background shows beside the
    // bitmap. It is polled because the repaint may come after the click returns.
    ASSERT_TRUE(testing_support::WaitUntil(
        [&] { return ColourNear(Screen(), 92 + 3, 1 + 3, QColor(255, 255, 0), 0); }));
    EXPECT_EQ(view->thumbnails().SelectedIndex(), 1);
    QTest::mouseClick(window, Qt::LeftButton, {}, CellCentreInWindow(2));
    ASSERT_TRUE(testing_support::WaitUntil(
        [&] { return ColourNear(Screen(), 1 + 3, 106 + 3, QColor(255, 255, 0), 0); }));
    EXPECT_TRUE(ColourNear(Screen(), 92 + 3, 1 + 3, QColor(196, 196, 196), 0))
        << "only one selected";
    // A click on empty space changes nothing.
    QTest::mouseClick(window, Qt::LeftButton, {},
                      view->viewport()->mapTo(view->window(), QPoint(200, 300)));
    // The point (200, 300) is outside the grid's extent of 183 x 211. Pending events are run first
    // so that a late change of selection would be noticed.
    QCoreApplication::processEvents();
    EXPECT_EQ(view->thumbnails().SelectedIndex(), 2);
}

TEST_F(ShowViewTest, DoubleClickPlaysThePictureAsAQuickView) {
    ShowAt(274, 400);
    const auto pictures = MakePictures("pics", 2);
    StartFolder(dir / "pics");
    ASSERT_TRUE(WaitFinished());
    document.projectFolder = dir.path() + "/";
    // Both a project folder and a last show folder are set here; the check on the played folder
    // below shows that the last show's wins.
    view->SetLastShowFolder([] { return std::string("/last/show"); });
    const std::string before = kit::CurrentDirectory();
    QTest::mouseDClick(view->window()->windowHandle(), Qt::LeftButton, {}, CellCentreInWindow(1));
    ASSERT_TRUE(testing_support::WaitUntil([&] { return !played.empty(); }));
    ASSERT_EQ(played.size(), 1u);
    const show::CShowParam& shown = played[0].settings;
    EXPECT_EQ(shown.imageInfo, pictures[1]);
    EXPECT_EQ(shown.imageInfoType, 0);
    EXPECT_EQ(shown.timer, 0);
    EXPECT_EQ(shown.fullScreen, 1);
    EXPECT_EQ(shown.opt1, 1);
    EXPECT_EQ(played[0].folder, "/last/show") << "the show's place goes with it";
    EXPECT_EQ(kit::CurrentDirectory(), before);
}

TEST_F(ShowViewTest, DoubleClickOnEmptySpacePlaysNothing) {
    ShowAt(274, 400);
    MakePictures("pics", 2);
    StartFolder(dir / "pics");
    ASSERT_TRUE(WaitFinished());
    QWindow* window = view->window()->windowHandle();
    // Nothing selected yet, then a selection followed by a double click elsewhere.
    QTest::mouseDClick(window, Qt::LeftButton, {},
                       view->viewport()->mapTo(view->window(), QPoint(150, 300)));
    // With a thumbnail selected, the next double click shows that playing depends on the cell
    // under the pointer and not on the selection.
    QTest::mouseClick(window, Qt::LeftButton, {}, CellCentreInWindow(0));
    QTest::mouseDClick(window, Qt::LeftButton, {},
                       view->viewport()->mapTo(view->window(), QPoint(150, 300)));
    // There is nothing to wait for when nothing should happen, so a fixed number of event rounds
    // gives a wrongly queued play the chance to show up.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(view->thumbnails().SelectedIndex(), 0);
}

TEST_F(ShowViewTest, QuickViewCommandPlaysTheViewsOwnSettings) {
    document.projectFolder = dir.path() + "/";
    show::CShowParam& quick = view->quickView();
    quick.SetDefaults();
    quick.imageInfo = dir / "folder";
    quick.imageInfoType = 1;
    // Two different non-zero values, so the zeros expected below can only come from the view
    // clearing them for the played settings.
    quick.storedChecksum = 0x1234;
    quick.computedChecksum = 0x4321;
    EXPECT_TRUE(view->OnCommand(command::kQuickViewPlay));
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].settings.imageInfo, dir / "folder");
    EXPECT_EQ(played[0].settings.opt1, 1);
    EXPECT_EQ(played[0].settings.storedChecksum, 0);
    EXPECT_EQ(played[0].settings.computedChecksum, 0);
    // No last show folder was set in this test. The project folder is used without the slash it
    // was given at its end.
    EXPECT_EQ(played[0].folder, dir.path()) << "the project folder stands in for the last one";
    EXPECT_FALSE(view->OnCommand(command::kStartShow)) << "not the view's command";
}

TEST_F(ShowViewTest, ScrollsToFollowTheNewestRow) {
    ShowAt(200, 300);
    MakePictures("pics", 10);
    StartFolder(dir / "pics");
    ASSERT_TRUE(WaitFinished());
    QCoreApplication::processEvents();
    // One cell a row: the last of ten is at 1 + 9 * 105. A resize after the
    // end (the scroll bar coming in) may add the empty position after it.
    EXPECT_GE(view->scrollSize().height, 946 + 105 + 1);
    EXPECT_LE(view->scrollSize().height, 946 + 2 * 105 + 3);
    EXPECT_EQ(view->scrollSize().width, 95);
    QScrollBar* bar = view->verticalScrollBar();
    EXPECT_GT(bar->maximum(), 0);
    // The newest cell spans about 946 to 1050. The scroll position must not pass its top, and the
    // viewport's lower edge must reach its bottom.
    EXPECT_LE(bar->value(), 946) << "the newest row stays in sight";
    EXPECT_GE(bar->value() + view->viewport()->height(), 946 + 104);
}

// 60 thumbnails made wide, then the window narrowed and widened again: the
// last row stays within reach and the height shrinks back.
TEST_F(ShowViewTest, EveryRowReachableAfterAResize) {
    ShowAt(1000, 300);
    MakePictures("pics", 60, {8, 8});
    StartFolder(dir / "pics");
    ASSERT_TRUE(WaitFinished());
    QCoreApplication::processEvents();
    const auto lastRowReachable = [&] {
        // Worked out anew at each call, since the number of columns, and with it the place of the
        // last cell, changes with the viewport's width.
        const GridRect last = ThumbnailList::CellRect(59, view->viewport()->width());
        QScrollBar* bar = view->verticalScrollBar();
        // The largest scroll value plus the viewport's height is the lowest point of the content
        // that can be brought into sight.
        return bar->maximum() + view->viewport()->height() >= last.bottom;
    };
    EXPECT_TRUE(lastRowReachable());
    const int wideHeight = view->scrollSize().height;
    ShowAt(400, 300);
    EXPECT_TRUE(lastRowReachable()) << "height " << view->scrollSize().height;
    // Fewer columns at 400 pixels mean more rows for the same 60 pictures, so the height has to
    // grow.
    EXPECT_GT(view->scrollSize().height, wideHeight);
    ShowAt(1000, 300);
    EXPECT_TRUE(lastRowReachable());
    EXPECT_EQ(view->scrollSize().height, wideHeight) << "shrinks when the window widens";
}

TEST_F(ShowViewTest, ACutGridSaysHowManyPicturesItShows) {
    ShowAt(600, 300);
    MakePictures("pics", 203, {4, 4});
    StartFolder(dir / "pics");
    ASSERT_TRUE(WaitFinished());
    EXPECT_EQ(view->thumbnails().count(), 200);
    EXPECT_EQ(view->pictureTotal(), 203);
    EXPECT_EQ(view->cutNote(), QStringLiteral("200 of 203 pictures shown"));
    // The note is painted below the last row and within the scroll range.
    const GridRect last = ThumbnailList::CellRect(199, view->viewport()->width());
    EXPECT_GT(view->scrollSize().height, last.bottom + 5);
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    const QImage screen = Screen();
    // CellRect counts from the top of the content, so the scroll offset is taken off to get the
    // row on the screen.
    const int top = last.bottom - view->scrollPosition().y();
    const auto [left, right] = DarkColumns(screen, top, screen.height());
    EXPECT_GE(left, 5);
    EXPECT_GT(right, left + 50) << "a line of text under the grid";

    // A short folder in the same view must drop the note left by the long one.
    MakePictures("few", 3);
    StartFolder(dir / "few");
    ASSERT_TRUE(WaitFinished());
    EXPECT_TRUE(view->cutNote().isEmpty());
}

TEST_F(ShowViewTest, ScreenReadersSeeEachThumbnailByName) {
    ShowAt(400, 300);
    const auto pictures = MakePictures("pics", 4);
    StartFolder(dir / "pics");
    ASSERT_TRUE(WaitFinished());
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(view.get());
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->role(), QAccessible::List);
    ASSERT_EQ(grid->childCount(), 4);
    for (int i = 0; i < 4; ++i) {
        QAccessibleInterface* cell = grid->child(i);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->role(), QAccessible::ListItem);
        EXPECT_EQ(cell->text(QAccessible::Name).toStdString(), kit::FileNameOf(pictures[i]));
        // The lookup has to work both ways, and the comparisons are by pointer: asking for the
        // same child again must return the same interface object.
        EXPECT_EQ(grid->indexOfChild(cell), i);
        EXPECT_EQ(cell->parent(), grid);
    }
    view->SelectThumbnail(2);
    EXPECT_TRUE(grid->child(2)->state().selected);
    EXPECT_FALSE(grid->child(1)->state().selected);
    EXPECT_EQ(grid->focusChild(), grid->child(2));
    // Accessible rectangles are in screen coordinates, as are the arguments of childAt, so the
    // centre can be passed on without mapping.
    const QRect third = grid->child(2)->rect();
    EXPECT_EQ(grid->childAt(third.center().x(), third.center().y()), grid->child(2));
    view->ClearThumbnails();
    EXPECT_EQ(grid->childCount(), 0);
}

TEST_F(ShowViewTest, InitialUpdateClearsThumbnailsAndTheirFolder) {
    ShowAt(274, 400);
    MakePictures("pics", 2);
    StartFolder(dir / "pics");
    ASSERT_TRUE(WaitFinished());
    // Run on a view that already holds a finished folder, so thumbnails, folder name and running
    // state all have something to be reset from.
    view->OnInitialUpdate();
    EXPECT_EQ(view->thumbnails().count(), 0);
    EXPECT_TRUE(view->thumbnailFolder().empty());
    EXPECT_FALSE(view->IsRunning());
}

TEST_F(ShowViewTest, ClosingLeavesTheSaveQuestionToTheApplication) {
    // One question on close: the view asks nothing about changed settings.
    document.settings.modified = true;
    // True lets the window close. The modified flag must survive the call, or the application
    // would have nothing left to ask about.
    EXPECT_TRUE(view->QueryClose());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(document.settings.modified) << "the change is still there to be asked about";
}

} // namespace
} // namespace authoring
