#pragma once
// The authoring program's command numbers: its menu, toolbar and the commands
// its windows post to each other. Control and string numbers stay with the
// dialog that owns them.

namespace authoring::command {

// Menu and toolbar commands.
inline constexpr int kFileNew = 57600;
inline constexpr int kFileOpen = 57601;
inline constexpr int kFileSave = 57603;
inline constexpr int kFileSaveAs = 57604;
inline constexpr int kRecentFileFirst = 57616; ///< eight entries from here
inline constexpr int kAppExit = 57665;
inline constexpr int kEditSettings = 32771;
inline constexpr int kStartShow = 32773;
inline constexpr int kHelp = 32774;
inline constexpr int kAbout = 32775;
inline constexpr int kStartShowAfterLoad = 32776;
inline constexpr int kQuickFolder = 32777;
inline constexpr int kQuickPicture = 32778;
inline constexpr int kQuickList = 32779;
inline constexpr int kLoadAndStart = 32780;
inline constexpr int kShowThumbnails = 32781;
inline constexpr int kStop = 32790;
inline constexpr int kBrowserMode = 32792;
inline constexpr int kShowWizard = 32793;
inline constexpr int kScramble = 32802;
inline constexpr int kUnscramble = 32803;
inline constexpr int kEditShow = 32804;
/// Folders whose names start with a dot appear in the tree.
inline constexpr int kShowHiddenFolders = 32820;
inline constexpr int kPublishWeb = 32805;
inline constexpr int kPublishVideo = 32806;

// Posted between the frame, the tree pane and the show view.
inline constexpr int kTreeSelectionChanged = 103;
inline constexpr int kThumbnailsOfFolder = 104;
inline constexpr int kThumbnailsOfList = 105;
inline constexpr int kThumbnailOfPicture = 106;
inline constexpr int kRevealShowFolder = 107;
inline constexpr int kQuickViewPlay = 108;

} // namespace authoring::command
