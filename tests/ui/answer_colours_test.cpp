// SPDX-License-Identifier: GPL-3.0-or-later
// The colours of the pupil's answers as they reach the screen: each answer box is drawn into an
// image and the colour of its text is read from the pixels. Run at 100 % and, by its own CTest
// entry, at 200 %.
#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <functional>
#include <map>

#include "window_fixture.h"

namespace duruvu::testing {
namespace {

int distance(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
           std::abs(a.blue() - b.blue());
}

// The text a box shows, read from its drawing: the colour most pixels of the text field have is
// its background; of the other pixels, the one farthest from it is the text at full cover
// (antialiased edges lie between the two).
struct DrawnText {
    QColor background;
    QColor ink;
    int inkPixels = 0;
    qreal scale = 1;
};

DrawnText drawnText(QComboBox* box) {
    const QImage image = box->grab().toImage();
    const qreal scale = image.devicePixelRatio();
    const QRect field = box->lineEdit()->geometry();
    const QRect pixels(qRound(field.left() * scale), qRound(field.top() * scale),
                       qRound(field.width() * scale), qRound(field.height() * scale));
    std::map<QRgb, int> counts;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) ++counts[image.pixel(x, y)];
    }
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](auto& a, auto& b) { return a.second < b.second; });
    DrawnText drawn{QColor(most->first), QColor(most->first), 0, scale};
    for (const auto& [rgb, count] : counts) {
        const QColor colour(rgb);
        if (distance(colour, drawn.background) < 30) continue;
        drawn.inkPixels += count;
        if (distance(colour, drawn.background) > distance(drawn.ink, drawn.background)) {
            drawn.ink = colour;
        }
    }
    return drawn;
}

struct EndOfRows {
    const char* name;
    bool locked;
    std::function<void(MainWindowTest&)> reach;
};

void PrintTo(const EndOfRows& end, std::ostream* out) {
    *out << end.name;
}

void endEarly(MainWindowTest& test) {
    test.boxes.answers = {BoxAnswer::Yes};
    test.click(QStringLiteral("cmdStop"));
}

const EndOfRows kEnds[] = {
    {"Open", false, [](MainWindowTest&) {}},
    {"Corrected", true, [](MainWindowTest& test) { test.click(QStringLiteral("cmdCorregir")); }},
    {"EndedEarly", true, endEarly},
    {"TimedOut", true, [](MainWindowTest& test) { test.ticks(240); }},
    {"AfterTheAboutView", true,
     [](MainWindowTest& test) {
         endEarly(test);
         test.click(QStringLiteral("cmdCredits"));
         test.click(QStringLiteral("cmdTreballar"));
     }},
};

class AnswerColoursTest : public MainWindowTest, public ::testing::WithParamInterface<EndOfRows> {
  protected:
    void SetUp() override {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    // Opens a box's drop-down list from the keyboard and closes it again, as a pupil looking
    // through the choices does.
    void lookThroughTheList(int row) {
        QComboBox* box = ComboR(row);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_F4);
        ASSERT_TRUE(QTest::qWaitFor([box] { return box->view()->isVisible(); }, 2000));
        QTest::keyClick(box->view(), Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([box] { return !box->view()->isVisible(); }, 2000));
    }
};

TEST_P(AnswerColoursTest, OddRowsAreBlueAndLockedAnswersDarkGrey) {
    const EndOfRows& end = GetParam();
    tickLimit();
    start();
    for (int row : {0, 1}) lookThroughTheList(row);
    answerRows(4, 2);
    window->setFocus();
    end.reach(*this);
    const QColor plain = ComboR(0)->palette().color(QPalette::Active, QPalette::Text);
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        ASSERT_EQ(ComboR(row)->isEnabled(), !end.locked);
        const DrawnText drawn = drawnText(ComboR(row));
        if (qEnvironmentVariable("QT_SCALE_FACTOR") == QLatin1String("2")) {
            EXPECT_EQ(drawn.scale, 2.0);
        }
        EXPECT_GT(drawn.inkPixels, 15 * drawn.scale * drawn.scale) << "no text drawn";
        const QColor wanted = row % 2 == 1 ? QColor(0, 0, 255)
                              : end.locked ? QColor(80, 80, 80)
                                           : plain;
        EXPECT_LE(distance(drawn.ink, wanted), 30)
            << "text " << drawn.ink.name().toStdString() << " on "
            << drawn.background.name().toStdString() << ", wanted " << wanted.name().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, AnswerColoursTest, ::testing::ValuesIn(kEnds),
                         [](const auto& each) { return std::string(each.param.name); });

}  // namespace
}  // namespace duruvu::testing
