#pragma once
// The authoring program's one document: a show's settings record and the
// picture lines its summary lists, with the folders that go with them.

#include "kit/core/Messages.h"
#include "show/CShowParam.h"
#include "show/LineList.h"
#include "show/PlayList.h"

#include <functional>
#include <string>

namespace authoring {

/// What the document asks of the windows around it.
struct DocumentHost {
    /// Posts a command to the main window (107: reveal the show's folder).
    std::function<void(int id)> postToFrame;
    /// Browser mode off (a load or save shows the show, not thumbnails).
    std::function<void()> leaveBrowserMode;
    /// The show view repaints the summary.
    std::function<void()> invalidateView;
};

class CMontarraDoc {
public:
    show::CShowParam settings;
    std::string revealFolder; ///< selected in the tree after a load
    show::LineList pictureLines;
    std::string projectFolder; ///< folder of the settings file, with a trailing "/"
    std::string pathName;      ///< the document's file, empty for a new show
    std::string title;         ///< window title part; "Show" for a new show
    bool modified = false;     ///< the document's own flag (the record has its own)
    bool firstNewDone = false;

    explicit CMontarraDoc(DocumentHost host = {});

    /// True while the show holds changes not saved: the document's or its settings'.
    bool IsModified() const { return modified || settings.modified; }

    /// A new, empty show (the settings sheet is the caller's part after the first).
    void OnNewDocument();
    /// Reads `path`; false (document as before) when it cannot be read.
    bool OnOpenDocument(const std::string& path, kit::Messages& messages);
    /// Writes the record to `path` with the program's version; false with `error`
    /// set and the document as before. After a save the document and its record
    /// name the saved file and nothing is left modified.
    bool OnSaveDocument(const std::string& path, const std::string& fileVersion,
                        std::string* error = nullptr);
    /// Project folder, reveal folder and picture lines for the show at `path`.
    void Rebuild(const std::string& path);
    /// The picture lines from an edited image list (paths inside the project
    /// folder shown relative to it).
    void FillPictureLines(const show::PlayList& list);
    /// The file Save As proposes for a show never read from a file; empty for none.
    std::string DefaultSaveAsName() const;

private:
    DocumentHost host_;
};

} // namespace authoring
