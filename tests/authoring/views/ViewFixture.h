/*
 * Runs a real view against scripted messages and dialogs, and records shows and posted commands
 * instead of carrying them out. A test normally calls ShowAt, fills a folder with pictures, starts
 * it and waits until the view stops running before it looks at the thumbnails. Gate lets a test
 * stop a thumbnail maker at a known point and act while the run is still under way.
 */
#pragma once
// A show view with scripted services, shown at a known client width.

#include "ViewsTestSupport.h"

#include "authoring/core/CMontarraDoc.h"
#include "authoring/core/MontarraCommands.h"
#include "authoring/shared/AuthoringServices.h"
#include "authoring/views/CMontarraView.h"
#include "tests/support/QtTestApp.h"
#include "tests/support/ScriptedAuthoringDialogs.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TempDir.h"

#include <QScrollBar>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace views_test {

/// Holds the worker inside one thumbnail until the test opens it.
class Gate {
public:
    // Waiting releases the mutex, so HasWaiter and Open can get in. Neither flag is ever reset:
    // after Open, later calls pass straight through, and an Open that comes before Wait is not
    // lost.
    void Wait() {
        std::unique_lock lock(mutex_);
        waiting_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
    }
    bool HasWaiter() {
        std::lock_guard lock(mutex_);
        return waiting_;
    }
    void Open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool waiting_ = false;
    bool open_ = false;
};

struct PlayedShow {
    show::CShowParam settings;
    std::string folder;
};

class ViewTest : public ::testing::Test, public testing_support::WithTestApp {
protected:
    ViewTest() {
        // The view's thumbnail cache lives in the test's folder, never in the user's.
        ::setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
        services.messages = &messages;
        services.dialogs = &dialogs;
        services.runShow = [this](show::CShowParam& settings, const std::string& folder) {
            // The record is a copy, so a test can still check the settings after the caller's
            // object has changed or gone.
            PlayedShow shown;
            shown.settings.CopyFrom(settings);
            shown.settings.storedChecksum = settings.storedChecksum;
            shown.settings.computedChecksum = settings.computedChecksum;
            shown.folder = folder;
            played.push_back(shown);
        };
        view = std::make_unique<authoring::CMontarraView>(services, document,
                                                          [this](int id) { posted.push_back(id); });
    }

    /// Shows the view so that its client area is `width` x `height`.
    void ShowAt(int width, int height) {
        view->resize(width, height);
        view->show();
        testing_support::WaitUntil([this] { return view->isVisible(); });
        const QSize client = view->viewport()->size();
        // The viewport can be smaller than the view, so the shortfall is added to the size. If 274
        // was asked for and the viewport came out 270 wide, the view is made 278 wide.
        view->resize(width + (width - client.width()), height + (height - client.height()));
        QCoreApplication::processEvents();
    }

    /// `count` solid pictures named p000.bmp, ... in `folder`; returns their paths.
    std::vector<std::string> MakePictures(const std::string& folder, int count,
                                          QSize size = {60, 40}) {
        dir.MakeFolder(folder);
        std::vector<std::string> paths;
        for (int i = 0; i < count; ++i) {
            char name[32];
            // Three digits keep name order equal to number order up to p999, so the returned paths
            // can be compared with sorted thumbnails. The hue moves 40 degrees per picture and
            // repeats after nine.
            std::snprintf(name, sizeof name, "/p%03d.bmp", i);
            paths.push_back(WriteSolid(dir / folder + name, size.width(), size.height(),
                                       QColor::fromHsv((i * 40) % 360, 255, 200)));
        }
        return paths;
    }

    void StartFolder(const std::string& folder) {
        // The folder must be set first, because the command carries no path.
        view->SetThumbnailFolder(folder);
        ASSERT_TRUE(view->OnCommand(authoring::command::kThumbnailsOfFolder));
    }

    bool WaitFinished() {
        return testing_support::WaitUntil([this] { return !view->IsRunning(); });
    }

    std::vector<std::string> ThumbnailPaths() const {
        std::vector<std::string> paths;
        for (int i = 0; i < view->thumbnails().count(); ++i)
            paths.push_back(view->thumbnails().At(i).path);
        return paths;
    }

    QImage Screen() { return view->viewport()->grab().toImage(); }

    /// The viewport point at the centre of cell `index`, in window coordinates.
    QPoint CellCentreInWindow(int index) {
        const authoring::GridRect cell =
            authoring::ThumbnailList::CellRect(index, view->viewport()->width());
        // CellRect ignores scrolling, so the scroll position is taken off. A cell at (92, 1) in a
        // view scrolled down by 30 gives (137, 16).
        const QPoint inViewport = QPoint(cell.left + 45, cell.top + 45) - view->scrollPosition();
        return view->viewport()->mapTo(view->window(), inViewport);
    }

    testing_support::TempDir dir;
    testing_support::ScriptedMessages messages;
    testing_support::ScriptedAuthoringDialogs dialogs;
    authoring::AuthoringServices services;
    authoring::CMontarraDoc document;
    std::vector<int> posted;
    std::vector<PlayedShow> played;
    // Declared last so that it is destroyed first, while the services, document and records its
    // callbacks use still exist.
    std::unique_ptr<authoring::CMontarraView> view;
};

} // namespace views_test
