#pragma once
// The right pane of the authoring program: the start text, the summary of the
// loaded show, or the thumbnails of a folder, an image list or one picture,
// made in the background and shown the moment each is ready.

#include "authoring/core/ThumbnailScroll.h"
#include "authoring/views/ThumbnailCache.h"
#include "authoring/views/ThumbnailJob.h"
#include "authoring/views/ThumbnailList.h"
#include "show/CShowParam.h"

#include <QAbstractScrollArea>
#include <QFont>

#include <functional>
#include <map>
#include <string>
#include <vector>

class QPushButton;

namespace authoring {

class CMontarraDoc;
struct AuthoringServices;

class CMontarraView : public QAbstractScrollArea {
    Q_OBJECT

public:
    static constexpr const char* kTitle = "Glimmora - Montarra";
    static constexpr int kStartTextString = 190;
    static constexpr int kStartTextBrowsingString = 191;

    CMontarraView(AuthoringServices& services, CMontarraDoc& document,
                  std::function<void(int id)> postToFrame, QWidget* parent = nullptr);
    ~CMontarraView() override;

    /// Commands 104, 105, 106, 108 and 32790; false for any other.
    bool OnCommand(int id);
    /// Thumbnails are being made; the frame disables its commands meanwhile.
    bool IsRunning() const { return running_; }

    /// The folder command 104 makes thumbnails of.
    void SetThumbnailFolder(const std::string& folder) { thumbnailFolder_ = folder; }
    const std::string& thumbnailFolder() const { return thumbnailFolder_; }
    /// Stops a running worker, waits for it, then drops every thumbnail.
    void ClearThumbnails();
    /// After a document was made or loaded: no thumbnails, no thumbnail
    /// folder, the scroll size of the summary.
    void OnInitialUpdate();
    /// The start text tells how to see a folder's pictures in the mode there is.
    void SetBrowserModeShown(bool on);
    /// Repaints the summary (the document changed).
    void Refresh();

    /// The settings command 108 plays.
    show::CShowParam& quickView() { return quickView_; }
    /// The folder quick views start in; the project folder when unset.
    void SetLastShowFolder(std::function<std::string()> source) {
        lastShowFolder_ = std::move(source);
    }
    /// Asked before the view closes: true when it may close. Thumbnails being
    /// made are stopped and the one in the making is waited for. (The
    /// application asks about unsaved changes, once, for the document and
    /// its settings together.)
    bool QueryClose();
    /// The thumbnail maker of the worker (tests and benchmarks give their own).
    void SetThumbnailMaker(ThumbnailMaker maker) { maker_ = std::move(maker); }

    const ThumbnailList& thumbnails() const { return thumbnails_; }
    /// Pictures the last run found, shown or not.
    int pictureTotal() const { return pictureTotal_; }
    /// The note under a grid that shows only part of its pictures; empty otherwise.
    QString cutNote() const;
    /// Selects thumbnail `index` and scrolls it into sight.
    void SelectThumbnail(int index);
    ScrollSize scrollSize() const { return scrollSize_; }
    QPoint scrollPosition() const;
    const QFont& viewFont() const { return font_; }
    /// "Add texts and sounds…" beside the summary: opens the editing sheet,
    /// which turns a folder show into a list first (the sheet asks).
    QPushButton* addTextsButton() const { return addTexts_; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void StartThumbnails(int id);
    void BeginThumbnails(std::vector<std::string> sources);
    void StartJob(std::vector<std::string> sources, std::string password);
    /// Remakes the thumbnails once the events at hand are handled, when the
    /// pixel ratio no longer matches the one they were made at.
    void PostRemakeForPixelRatio();
    void RemakeForPixelRatio();
    void OnFolderScanned(std::vector<std::string>& pictures);
    std::string PasswordFor(const std::vector<std::string>& sources);
    void PlaySelected();
    void EnsureCellVisible(int index);
    void UpdateGridScrollSize();
    int NoteHeight() const;
    std::vector<std::string> SourcesFor(int id) const;
    void OnThumbnailReady(int index);
    void OnThumbnailsFinished();
    void PlayQuickView();
    void StopAndClear();
    void SetScrollSize(ScrollSize size);
    void ScrollTo(int x, int y);
    void InvalidateCell(int index);
    int HitAt(QPoint viewportPoint) const;
    void PaintSummary(QPainter& painter);
    /// The summary's button shows with the summary of a folder or list show.
    void PlaceAddTextsButton(bool summaryShown);
    void PaintCutNote(QPainter& painter);
    void PaintStartText(QPainter& painter);

    AuthoringServices& services_;
    CMontarraDoc& document_;
    QPushButton* addTexts_ = nullptr;
    std::function<void(int)> postToFrame_;
    std::function<std::string()> lastShowFolder_;
    // Through the desktop's thumbnail cache: a second visit decodes nothing.
    ThumbnailMaker maker_ = CachedThumbnailMaker(ThumbnailCache::ForUser());

    QFont font_;
    ThumbnailList thumbnails_;
    ThumbnailWorker worker_;
    int jobId_ = 0;
    bool running_ = false;
    int pictureTotal_ = 0;
    // What the last run was made of and for which box: a window moved to a
    // screen of another pixel ratio makes the same thumbnails again, sharp
    // there, without asking for the password again.
    std::vector<std::string> madeSources_;
    std::string madePassword_;
    int madeBox_ = 0;
    bool remakePosted_ = false;
    // Answers to the password question, by folder, for this session: a
    // protected folder asks once, not on every click.
    std::map<std::string, std::string> passwords_;
    std::string thumbnailFolder_;
    ScrollSize scrollSize_{100, 100};
    show::CShowParam quickView_;
    bool startFlag_ = true;
    bool browserModeShown_ = false;
};

} // namespace authoring
