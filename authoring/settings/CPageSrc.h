#pragma once
// "Image Source": one picture, all pictures of a folder, or an image list,
// with choosers for each and the list builder.

#include "authoring/settings/SettingsPage.h"

namespace authoring {

class CPageSrc final : public SettingsPage {
    Q_OBJECT

public:
    static constexpr int kDialogId = 156;
    static constexpr int kSinglePicture = 1014;
    static constexpr int kFolder = 1016;
    static constexpr int kList = 1015;
    static constexpr int kPictureField = 1021;
    static constexpr int kPictureBrowse = 1022;
    static constexpr int kFolderField = 1018;
    static constexpr int kFolderBrowse = 1017;
    static constexpr int kSubfolders = 1074;
    static constexpr int kListField = 1019;
    static constexpr int kListBrowse = 1020;
    static constexpr int kCreateList = 1030;
    static constexpr int kEditList = 1031;
    /// The list in the desktop's text editor, the check line renewed after.
    static constexpr int kEditListAsText = 1032;

    static constexpr const char* kPictureFilter =
        "Image Files (.bmp;.gif;.jpg;.jpeg,.jif,.wmf;.emf;.dib;.xgs;.xgp)|"
        "*.bmp;*.gif;*.jpg;*.jpeg,*.jif,*.wmf;*.emf;*.dib;*.xgs;*.xgp||";
    static constexpr const char* kListFilter = "Image List (*.txt)|*.txt||";

    CPageSrc(const AuthoringServices& services, QWidget* parent);

    void Load(const ShowSettingsForm& form) override;
    bool Read(ShowSettingsForm& form) override;

private:
    int CheckedType() const;
    void EnableForType(int type);
    void BrowsePicture();
    void BrowseFolder();
    void BrowseList();
    void CreateList();
    void EditList();
    void EditListAsText();

    std::string showFolder_;
    std::string showPassword_;
};

} // namespace authoring
