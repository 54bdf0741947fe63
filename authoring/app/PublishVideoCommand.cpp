/*
 * Adds the menu command that turns the open show into a video file and carries it out. The command
 * fetches the current show when triggered, then one function collects the choices and the target
 * path into a job and hands it to the publisher. That attempt may come back with a question; the
 * answer is stored in the job and the whole attempt is repeated. The end is reported in a message
 * box or the status bar.
 */
#include "authoring/app/PublishVideoCommand.h"

#include "authoring/app/PublishVideoDialog.h"
#include "authoring/core/OutputPlaces.h"
#include "authoring/wizard/WebPublishRun.h"
#include "kit/QtText.h"
#include "kit/core/ShowPath.h"
#include "picture/CPasswordDlg.h"
#include "publish/video/VideoPublisher.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFontMetrics>
#include <QMainWindow>
#include <QMenu>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QStatusBar>

namespace authoring {

namespace {

// Scales the time used so far by the frames still to do: 100 of 400 frames after 30000 ms give
// 30000 * 300 / 100 / 1000 = 90 seconds, shown as "about 1:30 left". The first second gives no
// estimate, and neither does a count of zero, which would divide by zero.
QString TimeLeft(qint64 elapsedMs, std::int64_t done, std::int64_t total) {
    if (done <= 0 || elapsedMs < 1000)
        return QStringLiteral("estimating the time left");
    const qint64 seconds = elapsedMs * (total - done) / done / 1000;
    return QStringLiteral("about %1:%2 left")
        .arg(seconds / 60)
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

/// Says in the main window's status bar how the publishing ended, so a
/// finished run is seen even after its progress window has gone.
void TellOutcome(QWidget* parent, const QString& text) {
    // A null parent, or one whose top window is not a QMainWindow, makes the cast null and the
    // text is dropped.
    auto* frame = qobject_cast<QMainWindow*>(parent ? parent->window() : nullptr);
    if (frame && frame->statusBar())
        frame->statusBar()->showMessage(text);
}

} // namespace

QAction* AddPublishVideoCommand(QMenu* fileMenu, QAction* after, QWidget* parent,
                                kit::Messages& messages,
                                std::function<const show::CShowParam*()> show) {
    auto* action = new QAction(QStringLiteral("Publish as &Video…"), fileMenu);
    action->setObjectName(QStringLiteral("publishVideo"));
    action->setStatusTip(QStringLiteral("Makes a video file of the show"));
    // `parent` is the connection's context, so the command stops working when it is destroyed.
    // `messages` is held by reference and must live as long as that.
    QObject::connect(action, &QAction::triggered, parent, [parent, &messages, show] {
        const show::CShowParam* settings = show();
        if (!settings) {
            messages.ShowOk("Open or create a show first: its pictures make the video.",
                            kit::MessageIcon::Information);
            return;
        }
        RunPublishVideo(*settings, parent, messages);
    });
    const QList<QAction*> entries = fileMenu->actions();
    const qsizetype at = entries.indexOf(after);
    // Inserts before the entry that follows `after`: with `after` at index 3, before entry 4. When
    // `after` is last or not in the menu, the null argument makes Qt append the command.
    fileMenu->insertAction(at >= 0 && at + 1 < entries.size() ? entries[at + 1] : nullptr, action);
    return action;
}

void RunPublishVideo(const show::CShowParam& settings, QWidget* parent, kit::Messages& messages) {
    PublishVideoDialog choices(parent);
    if (choices.exec() != QDialog::Accepted)
        return;
    // Videos go where the desktop keeps them, named after the show; the
    // dialog shows the name and lets it be changed.
    const QString videos = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    if (!videos.isEmpty())
        QDir().mkpath(videos);
    const std::string proposed =
        videos.isEmpty() ? std::string()
                         : VideoPathFor(kit::ToNativePathBytes(videos), settings.title,
                                        settings.settingsFileName, "mp4", NameTakenOnDisk);
    // Receives the chosen filter, which decides between .webm and .mp4 when an extension is added.
    QString selected;
    const QString file = QFileDialog::getSaveFileName(
        parent, QStringLiteral("Publish as Video"), kit::FromNativePath(proposed),
        QStringLiteral("MP4 video (*.mp4);;WebM video (*.webm)"), &selected);
    if (file.isEmpty())
        return;
    publish::VideoJob job;
    job.outputPath = kit::ToNativePathBytes(file);
    if (!file.contains(QLatin1Char('.')))
        job.outputPath += selected.contains(QStringLiteral("webm")) ? ".webm" : ".mp4";
    // The file dialog has asked before an existing file is replaced; it
    // does not say when the name is a link, which the show's folder may
    // hold aimed elsewhere: that is asked here, and Yes replaces the link.
    job.replaceExisting = true;
    if (kit::IsSymbolicLink(job.outputPath)) {
        if (!messages.AskYesNo(job.outputPath + " is a link to " + kit::LinkTarget(job.outputPath) +
                                   ".\nReplace the link by the video? What it points to stays "
                                   "as it is.",
                               kit::MessageIcon::Question))
            return;
        job.replaceLink = true;
    }
    job.render.size = choices.frameSize();
    job.render.fps = choices.frameRate();
    job.render.captions = choices.captions();

    // One pass is one complete attempt. Only an answered question leads to another pass; success,
    // failure, cancelling and a declined question all leave the function. `job` lives outside the
    // loop, so earlier answers still hold in later passes.
    for (;;) {
        // The range of 100 is a placeholder until the first progress report sets the real frame
        // total.
        QProgressDialog progress(QStringLiteral("Publishing the show as a video..."),
                                 QStringLiteral("Cancel"), 0, 100, parent);
        progress.setWindowTitle(QStringLiteral("Publish as Video"));
        progress.setWindowModality(Qt::WindowModal);
        // Qt would otherwise hold the window back for its default of four seconds.
        progress.setMinimumDuration(0);
        progress.setValue(0);
        // Wide enough for the longest progress line, so the window does not
        // change its width while the numbers grow.
        progress.setMinimumWidth(
            QFontMetrics(progress.font())
                .horizontalAdvance(QStringLiteral("88888 of 88888 frames done, about 88:88 left")) +
            80);
        // Started anew for each attempt, so time spent answering questions does not distort the
        // estimate.
        QElapsedTimer clock;
        clock.start();
        // Lets the first report through: at 0 ms the difference is already 1000, above the limit
        // of 200. A report 150 ms after that one is skipped unless it is the last frame.
        qint64 shownAt = -1000;
        const publish::PublishResult result = publish::PublishVideo(
            settings, job, messages, [&](std::int64_t done, std::int64_t total) {
                // The window is redrawn a few times a second, not for every frame.
                if (clock.elapsed() - shownAt >= 200 || done == total) {
                    shownAt = clock.elapsed();
                    progress.setMaximum(static_cast<int>(total));
                    progress.setValue(static_cast<int>(done));
                    progress.setLabelText(QStringLiteral("%1 of %2 frames done, %3")
                                              .arg(done)
                                              .arg(total)
                                              .arg(TimeLeft(clock.elapsed(), done, total)));
                }
                // Runs on every report, even when the redraw is skipped: the publisher keeps
                // control until it ends, so a click on Cancel is only noticed here.
                QApplication::processEvents();
                return !progress.wasCanceled();
            });
        // Takes the progress window away before any question or message appears. It also clears
        // the cancelled flag, so from here on only `result` tells how the run ended.
        progress.reset();
        // Both questions come before the status is looked at, so an attempt that merely needs an
        // answer is not reported as a failure. Setting `includeOutside` keeps this one from being
        // asked twice.
        if (!result.outsideFiles.empty() && !job.includeOutside) {
            if (!messages.AskYesNoDefaultNo(result.error + "\nPut these files into the video too?"))
                return;
            job.includeOutside = true;
            continue;
        }
        // May come up again on a later pass if the publisher still asks for a password. Closing
        // the dialog or leaving the entry empty ends the publishing without a message.
        if (result.passwordNeeded) {
            std::string password;
            picture::CPasswordDlg ask(kit::Program::Montarra, {}, {}, parent);
            if (!ask.Ask(password) || password.empty())
                return;
            job.password = password;
            continue;
        }
        if (result.status == publish::RenderStatus::Failed)
            messages.ShowOk("The video could not be made: " + result.error + ".",
                            kit::MessageIcon::Error);
        else if (result.status == publish::RenderStatus::Cancelled)
            TellOutcome(parent, QStringLiteral("Publishing cancelled; no video was written."));
        else {
            // The duration is turned into seconds with one decimal: 12340 ms reads "12.3 s".
            const QString done = QStringLiteral("Video written: %1 (%2 frames, %3 s)")
                                     .arg(kit::FromNativePath(job.outputPath))
                                     .arg(result.frames)
                                     .arg(result.durationMs / 1000.0, 0, 'f', 1);
            TellOutcome(parent, done);
            // OfferOutput takes a service table, but only `messages` is available here, so a
            // temporary one with just that field is passed.
            AuthoringServices desktop;
            desktop.messages = &messages;
            OfferOutput(desktop, kit::ToNativePathBytes(done) + ".", kit::MessageIcon::Information,
                        kit::FolderOf(job.outputPath), job.outputPath);
        }
        return;
    }
}

} // namespace authoring
