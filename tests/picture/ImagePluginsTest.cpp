// Which of Qt's image plugins a picture or a program's own bitmaps bring into
// the process. Each case runs in a process of its own (a plugin once loaded
// stays), started afresh by the test framework.
#include "tests/picture/PictureTestSupport.h"

#include "kit/NamedFormatImages.h"
#include "picture/PictureDecoder.h"

#include <QCoreApplication>
#include <QDir>
#include <QToolBar>

#include <cstdio>
#include <fstream>
#include <set>
#include <string>

namespace {

/// File names of the image plugins installed where this process looks.
std::set<std::string> InstalledImagePlugins() {
    std::set<std::string> names;
    for (const QString& folder : QCoreApplication::libraryPaths()) {
        const QDir plugins(folder + QStringLiteral("/imageformats"));
        for (const QString& name : plugins.entryList({QStringLiteral("*.so")}, QDir::Files))
            names.insert(name.toStdString());
    }
    return names;
}

/// File names of the image plugins mapped into this process now.
std::set<std::string> LoadedImagePlugins() {
    std::set<std::string> names;
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        const auto at = line.find("/imageformats/");
        if (at != std::string::npos)
            names.insert(line.substr(at + 14));
    }
    return names;
}

/// Exit code of the child: 0 when the loaded plugins are exactly `wanted`.
[[noreturn]] void ExitWithLoaded(const std::set<std::string>& wanted) {
    const auto loaded = LoadedImagePlugins();
    for (const auto& name : loaded)
        std::fprintf(stderr, "loaded: %s\n", name.c_str());
    std::exit(loaded == wanted ? 0 : 1);
}

class ImagePlugins : public ::testing::Test {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        // With one plugin or none installed, nothing could be loaded needlessly.
        if (InstalledImagePlugins().size() < 3)
            GTEST_SKIP() << "fewer than three image plugins installed (qt6-image-formats-plugins)";
    }
};

/// Decodes a JPEG for the show and reads its size, then exits as ExitWithLoaded.
[[noreturn]] void DecodeAJpeg() {
    const std::string bytes = picture_test::ReadBytes(picture_test::Fixture("sample.jpg"));
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    picture::DecodeRequest request;
    request.hint = {40, 30};
    if (!picture::DecodePicture(data, bytes.size(), request).ok())
        std::exit(2);
    if (!picture::ReadPictureSize(data, bytes.size(), request))
        std::exit(3);
    ExitWithLoaded({"libqjpeg.so"});
}

/// Builds a tool bar under our style and reads one of the style's PNGs as our
/// own bitmaps are read, then exits as ExitWithLoaded.
[[noreturn]] void BuildAToolBar() {
    kit::UseNamedFormatIconStyle();
    QToolBar bar;
    bar.addAction(QStringLiteral("Picture"));
    bar.adjustSize();
    const QPixmap arrow = kit::LoadPng(
        QStringLiteral(":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-16.png"));
    if (arrow.isNull())
        std::exit(2);
    ExitWithLoaded({});
}

TEST_F(ImagePlugins, AJpegLoadsTheJpegPluginAlone) {
    EXPECT_EXIT(DecodeAJpeg(), ::testing::ExitedWithCode(0), "");
}

TEST_F(ImagePlugins, AToolBarAndOurOwnPngsLoadNone) {
    EXPECT_EXIT(BuildAToolBar(), ::testing::ExitedWithCode(0), "");
}

} // namespace
