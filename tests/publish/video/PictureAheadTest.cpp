// The video publisher's read-ahead: the pictures it hands out are the ones a
// decode at the time would give, in any order of asking, and it never holds
// more than its depth.

#include "publish/video/PictureAhead.h"
#include "tests/support/TempDir.h"

#include <QGuiApplication>
#include <QImage>

#include <gtest/gtest.h>

namespace {

using publish::PictureAhead;
using testing_support::TempDir;

class PictureAheadTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 8; ++i) {
            QImage image(640 + 40 * i, 480, QImage::Format_RGB32);
            image.fill(QColor::fromHsv(i * 40, 220, 200));
            const std::string path = dir_ / ("p" + std::to_string(i) + ".jpg");
            ASSERT_TRUE(image.save(QString::fromStdString(path), "JPG"));
            paths_.push_back(path);
        }
    }
    QImage Direct(int i) {
        PictureAhead none(kFrame);
        auto slot = none.Take(0, i, paths_[static_cast<std::size_t>(i)], {});
        return slot->ok() ? slot->picture().image() : QImage();
    }
    static constexpr QSize kFrame{320, 240};
    TempDir dir_;
    std::vector<std::string> paths_;
};

TEST_F(PictureAheadTest, GivesWhatADecodeNowGivesAndHoldsNoMoreThanItsDepth) {
    struct Case {
        const char* what;
        int depth;
        std::vector<int> taken; ///< segments taken in this order, each after starting the next
    };
    const Case cases[] = {
        {"one ahead, every segment", 1, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"three ahead, every segment", 3, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"three ahead, segments skipped", 3, {0, 2, 5, 6, 7}},
        {"eight ahead, only the last", 8, {7}},
    };
    for (const Case& c : cases) {
        PictureAhead ahead(kFrame, c.depth);
        for (int s = 0; s < 8; ++s)
            ahead.Start(static_cast<std::size_t>(s), s, paths_[static_cast<std::size_t>(s)], {});
        EXPECT_EQ(ahead.Pending(), std::min(c.depth, 8)) << c.what;
        for (const int s : c.taken) {
            auto slot =
                ahead.Take(static_cast<std::size_t>(s), s, paths_[static_cast<std::size_t>(s)], {});
            ASSERT_TRUE(slot->ok()) << c.what << " " << s;
            EXPECT_TRUE(slot->picture().image() == Direct(s)) << c.what << " " << s;
            EXPECT_LE(slot->picture().image().width(), kFrame.width());
            // Taken and earlier ones are gone; the next ones may start.
            EXPECT_LE(ahead.Pending(), c.depth) << c.what;
            for (int n = s + 1; n < 8; ++n)
                ahead.Start(static_cast<std::size_t>(n), n, paths_[static_cast<std::size_t>(n)],
                            {});
            EXPECT_LE(ahead.Pending(), c.depth) << c.what;
        }
        EXPECT_EQ(ahead.Pending(), 0) << c.what;
    }
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
