#pragma once
// The real dialogs of the player program.

#include "viewer/ViewerServices.h"

namespace viewer {

class QtViewerDialogs final : public ViewerDialogs {
public:
    QtViewerDialogs(kit::Messages& messages, common::ShellPlatform* shell,
                    AboutPictureFactory aboutPicture, std::string buildName,
                    std::string versionCode);

    std::string ChooseFile(QWidget* parent, const std::string& filter) override;
    std::optional<std::string> ChooseFolder(QWidget* parent,
                                            const std::string& initialFolder) override;
    void ShowAviInfo(QWidget* parent, const std::string& path) override;
    void ShowAbout(QWidget* parent) override;

private:
    kit::Messages& messages_;
    common::ShellPlatform* shell_;
    AboutPictureFactory aboutPicture_;
    std::string buildName_;
    std::string versionCode_;
};

/// The About picture drawn by the picture loader, when the program has one.
AboutPictureFactory DefaultAboutPicture();

} // namespace viewer
