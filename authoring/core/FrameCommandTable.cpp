/*
 * Supplies the main window's command texts and icon names from fixed tables. Command ids link
 * them: a menu item or toolbar button carries an id, which PromptOf turns into status and tooltip
 * texts and ThemeIconName into an icon name. The menu and button tables are built on the first
 * call and then shared by reference, while PromptOf returns fresh strings. An id without an entry
 * gives empty text, not an error.
 */
#include "authoring/core/FrameCommandTable.h"

#include "authoring/core/MontarraCommands.h"

#include <map>

namespace authoring {

using namespace command;

// Vector order is display order, and "&" marks the letter that is the keyboard mnemonic. An id
// need not be unique here: separators share 0, and kEditSettings stands in both the Edit and
// Viewer menus, so code that searches by id must expect more than one item. Rows without a fourth
// value are not checkable.
const std::vector<MenuPopup>& MenuBar() {
    static const std::vector<MenuPopup> bar = {
        {"&File",
         {{kFileNew, "Create &New Show", "Ctrl+N"},
          {kFileOpen, "&Open Show...", "Ctrl+O"},
          {kFileSave, "&Save", "Ctrl+S"},
          {kFileSaveAs, "Show Save &As...", "Ctrl+Shift+S"},
          {kPublishWeb, "Publish as We&b Page…", ""},
          {0, "", ""},
          {kShowWizard, "Show &Wizard...", ""},
          {0, "", ""},
          {kRecentFileFirst, "No Recent Files", ""},
          {0, "", ""},
          {kAppExit, "E&xit", "Ctrl+Q"}}},
        {"&Edit", {{kEditSettings, "Edit Show Settings...", ""}, {kEditShow, "Edit Show...", ""}}},
        {"&Scrambler",
         {{kScramble, "&Scramble the files in a folder...", ""},
          {kUnscramble, "&Unscramble the files in a folder...", ""}}},
        {"&Viewer",
         {{kEditSettings, "S&ettings...", ""},
          {kStartShow, "&Start Show...", "F5"},
          {kShowThumbnails, "Show &Thumbnails", ""},
          {0, "", ""},
          {kQuickPicture, "Show Single &Picture...", ""},
          {kQuickFolder, "Show Pictures of a &Folder", ""},
          {kQuickList, "Show Pictures of a Picture &List...", ""},
          {kLoadAndStart, "&Load and Start Show...", ""}}},
        {"&Browser",
         {{kBrowserMode, "active", "", true},
          {kShowHiddenFolders, "Show &Hidden Folders", "", true}}},
        {"&Help", {{kHelp, "&Help...", "F1"}, {kAbout, "&About Glimmora...", ""}}},
    };
    return bar;
}

// The six zeros split the buttons into seven groups. kStop is the one button without a menu item.
// A button added here also needs a case in ThemeIconName and a text in PromptOf, or its icon name
// and tooltip stay empty.
const std::vector<int>& ToolbarButtons() {
    static const std::vector<int> buttons = {kFileNew,
                                             kShowWizard,
                                             0,
                                             kFileOpen,
                                             kFileSaveAs,
                                             0,
                                             kBrowserMode,
                                             0,
                                             kEditSettings,
                                             kEditShow,
                                             kStartShow,
                                             0,
                                             kQuickPicture,
                                             kQuickFolder,
                                             kQuickList,
                                             kLoadAndStart,
                                             0,
                                             kShowThumbnails,
                                             kStop,
                                             0,
                                             kAbout};
    return buttons;
}

CommandPrompt PromptOf(int id) {
    // Prompt and tooltip, as the program's string table joins them with "\n".
    static const std::map<int, const char*> texts = {
        {kFileNew, "Create a new picture show.\nCreate a new picture show"},
        {kFileOpen, "Open an existing show.\nOpen an existing show"},
        {kFileSave, "Save the active show\nSave"},
        {kFileSaveAs,
         "Save the active show with a new name.\nSave the active show with a new name."},
        {kShowWizard,
         "Create a new show by use of show wizard\nCreate a new show by use of show wizard"},
        {kEditSettings, "Edit show settings\nEdit show settings"},
        {kEditShow, "Edit Show\nEdit Show"},
        {kPublishWeb, "Publish the show as a web page that plays in a browser.\nPublish as Web "
                      "Page"},
        {kScramble, "Scramble the files in a folder...\nScramble the files in a folder..."},
        {kUnscramble, "Unscramble the files in a folder...\nUnscramble the files in a folder..."},
        {kStartShow, "Start show.\nstart show"},
        {kStartShowAfterLoad, "Start Show.\nStart Show."},
        {kShowThumbnails, "Show thumbnails\nShow thumbnails"},
        {kQuickPicture, "Select a picture and show it.\nSelect a picture and show it"},
        {kQuickFolder, "Show all pictures of a folder\nShow all pictures of a folder"},
        {kQuickList, "Show pictures of a picture list\nShow pictures of a picture list"},
        {kLoadAndStart, "Load and start show.\nLoad and start show"},
        {kStop, "Stop\nStop"},
        {kBrowserMode, "Toggle browser mode\nToggle browser mode"},
        {kHelp, "Online Help\nOnline Help"},
        {kAbout, "Display program information, version number and copyright\nAbout"},
        {kAppExit, "Quit the application; prompts to save documents\nExit"},
        {kShowHiddenFolders, "Show folders whose names start with a dot\nShow hidden folders"},
    };
    const auto it = texts.find(id);
    // Separators and kRecentFileFirst have no text and end here with both strings empty.
    if (it == texts.end())
        return {};
    const std::string text = it->second;
    const std::size_t split = text.find('\n');
    // Cuts at the first newline: "Save the active show\nSave" gives the prompt "Save the active
    // show" and the tooltip "Save". A text without a newline would serve as both.
    return {text.substr(0, split), split == std::string::npos ? text : text.substr(split + 1)};
}

// The result points to a string literal, so it is never null and needs no freeing. Some names,
// such as tools-wizard and view-preview, are outside the freedesktop base set, so an icon theme
// may lack them.
const char* ThemeIconName(int id) {
    switch (id) {
    case kFileNew:
        return "document-new";
    case kShowWizard:
        return "tools-wizard";
    case kFileOpen:
        return "document-open";
    case kFileSaveAs:
        return "document-save-as";
    case kBrowserMode:
        return "folder-open";
    case kEditSettings:
        return "document-properties";
    case kEditShow:
        return "document-edit";
    case kStartShow:
        return "media-playback-start";
    case kQuickPicture:
        return "image-x-generic";
    case kQuickFolder:
        return "folder-pictures";
    case kQuickList:
        return "view-list-details";
    // Differs from the icon of kStartShow, so the two buttons that start a show can be told apart.
    case kLoadAndStart:
        return "media-seek-forward";
    case kShowThumbnails:
        return "view-preview";
    case kStop:
        return "process-stop";
    case kAbout:
        return "help-about";
    // Also reached by menu commands that have no toolbar button, such as kFileSave and
    // kPublishWeb.
    default:
        return "";
    }
}

} // namespace authoring
