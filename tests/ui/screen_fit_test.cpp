// SPDX-License-Identifier: GPL-3.0-or-later
// The window on the screen it is given: run once for each screen description under
// tests/ui/screens (size and scaling), each in its own process.
#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QtMath>

#include "ui/window_fixture.h"
#include "ui/window_geometry.h"

namespace duruvu {
namespace {

using namespace duruvu::testing;

class ScreenFitTest : public MainWindowTest {
  protected:
    void SetUp() override {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QApplication::processEvents();  // the window is placed again once its frame is known
    }
    QRect available() const { return window->screen()->availableGeometry(); }
    // Every control stands whole on the page; a window smaller than the page scrolls it.
    void expectEveryTextWholeOnThePage(const char* view) {
        SCOPED_TRACE(view);
        EXPECT_EQ(clippedTexts(window.get()), std::vector<std::string>{});
        const auto* scroller = window->findChild<QScrollArea*>();
        const QWidget* page = scroller ? scroller->widget() : window.get();
        for (const QWidget* control : visibleControls(window.get())) {
            if (control->objectName() == QLatin1String("cmdAutor")) continue;
            EXPECT_TRUE(page->rect().contains(placeOf(control, page)))
                << control->objectName().toStdString();
        }
    }
};

TEST_F(ScreenFitTest, TheWholeWindowIsOnTheScreen) {
    const QRect frame = window->frameGeometry();
    EXPECT_TRUE(available().contains(frame))
        << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
        << frame.height() << " on " << available().width() << "x" << available().height();
    // Centred where there is room on a side, else against the top or left edge.
    EXPECT_NEAR(frame.left() - available().left(), available().right() - frame.right(), 1);
    EXPECT_NEAR(frame.top() - available().top(), available().bottom() - frame.bottom(), 1);
    // Title bars of common desktops stay under 40 pixels; where that leaves room, the window
    // opens at its default size.
    const QSize room = available().size() - QSize(8, 44);
    if (room.width() >= 792 && room.height() >= 537) {
        EXPECT_EQ(window->size(), QSize(792, 537));
    }
    // A page that must scroll down scrolls only down where the screen is wide enough.
    const auto* scroller = window->findChild<QScrollArea*>();
    ASSERT_NE(scroller, nullptr);
    const int scrollBar = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (room.width() >= 792 + scrollBar) {
        EXPECT_FALSE(scroller->horizontalScrollBar()->isVisible());
    }
}

// Every line of the grid and of the time-limit box shows, also where a window pixel is not a
// whole number of screen pixels.
TEST_F(ScreenFitTest, EveryLineIsDrawn) {
    tickLimit();
    const QImage startView = window->grab().toImage();
    const qreal ratio = startView.devicePixelRatio();
    const auto drawn = [&](const QImage& image, const QString& name) {
        const QRect line = placeOf(child(name), window.get());
        const QRect pixels(
            QPoint(qFloor(line.left() * ratio), qFloor(line.top() * ratio)),
            QPoint(qCeil((line.right() + 1) * ratio) - 1, qCeil((line.bottom() + 1) * ratio) - 1));
        for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
            for (int x = pixels.left(); x <= pixels.right(); ++x) {
                if (qGray(image.pixel(x, y)) < 160) return true;
            }
        }
        return false;
    };
    for (const char* name : {"Line5", "Line6", "Line7", "Line9"}) {
        EXPECT_TRUE(drawn(startView, name)) << name;
    }
    start();
    const QImage session = window->grab().toImage();
    for (const char* name : {"Line1", "Line2", "Line3", "Line4", "Line8", "Line10"}) {
        EXPECT_TRUE(drawn(session, name)) << name;
    }
}

TEST_F(ScreenFitTest, EveryTextStaysWholeInEveryView) {
    expectEveryTextWholeOnThePage("start");
    tickLimit();
    expectEveryTextWholeOnThePage("start with a limit");
    start();
    ticks(10);
    expectEveryTextWholeOnThePage("session");
    click("cmdCredits");
    expectEveryTextWholeOnThePage("about view");
    click("cmdTreballar");
    answerRows(kElementCount, 3);
    click("cmdCorregir");
    ASSERT_TRUE(shown("cmdSave"));
    expectEveryTextWholeOnThePage("corrected");
}

TEST_F(ScreenFitTest, PicturesAreDrawnForTheScreensPixelRatio) {
    const qreal ratio = qApp->devicePixelRatio();
    const QPixmap picture = label("Picture1")->pixmap();
    EXPECT_DOUBLE_EQ(picture.devicePixelRatio(), ratio);
    EXPECT_EQ(picture.size(), (QSizeF(215, 100) * ratio).toSize());
    const QList<QSize> stopSizes = button("cmdStop")->icon().availableSizes();
    EXPECT_TRUE(stopSizes.contains((QSizeF(20, 20) * ratio).toSize()))
        << stopSizes.value(0).width();
}

}  // namespace
}  // namespace duruvu
