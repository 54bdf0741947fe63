#include "authoring/wizard/WizardPages.h"

#include "authoring/core/CdProject.h"
#include "authoring/core/CdRuntime.h"
#include "authoring/core/OutputPlaces.h"
#include "authoring/core/WizardStrings.h"
#include "authoring/wizard/WebPublishRun.h"
#include "kit/ControlIds.h"
#include "kit/QtText.h"
#include "kit/core/ShowPath.h"
#include "kit/core/Version.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollArea>

namespace authoring {
namespace {

constexpr const char* kSettingsFilter = "SlideShow (*.ini)|*.ini||";
constexpr int kCannotWrite = 230;

} // namespace

CWizard_Save::CWizard_Save(WizardContext& context, QWidget* parent)
    : WizardSheetPage(context, 208, "Save", "Save picture show", parent) {
    pc_ = AddRadio(kPc, "Picture show for PC", Du(76, 30, 150, 10));
    QPushButton* pcSave = AddButton(kPcSave, "&Save...", Du(248, 28, 48, 14));
    pcSave->setAccessibleName("Save the picture show for PC");
    cd_ = AddRadio(kCd, "Picture show for USB stick or CD", Du(76, 54, 160, 10));
    QPushButton* cdSave = AddButton(kCdSave, "Sa&ve...", Du(248, 52, 48, 14));
    cdSave->setAccessibleName("Save the picture show for a USB stick or CD");

    const int checkIds[4] = {kShowCheck, kListCheck, kAutoPlayCheck, kPlayerCheck};
    const int fieldIds[4] = {kShowField, kListField, kAutoPlayField, kPlayerField};
    const char* labels[4] = {"Picture show ", "Image list ", "AutoPlay", "Glimmora"};
    for (int i = 0; i < 4; ++i) {
        checks_[i] = AddCheck(checkIds[i], labels[i], Du(88, 76 + 16 * i, 62, 10));
        checks_[i]->setEnabled(false);
        fields_[i] = AddEdit(fieldIds[i], Du(152, 74 + 16 * i, 144, 13), nullptr);
        fields_[i]->setReadOnly(true);
        fields_[i]->setAccessibleName(QString(labels[i]).trimmed() + " file");
    }
    // The medium's size, the systems it plays on and what was copied run to
    // more lines than the page has: they scroll, and grow with the window.
    const QRect resultRect = Du(88, 142, 208, 30);
    cdResult_ = AddText({}, resultRect);
    cdResult_->setAccessibleName("What the medium holds and where it plays");
    cdResult_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    kit::SetControlId(cdResult_, kCdResult);
    cdResultArea_ = new QScrollArea(this);
    cdResultArea_->setObjectName(QStringLiteral("cdResultArea"));
    cdResultArea_->setFrameShape(QFrame::NoFrame);
    cdResultArea_->setWidgetResizable(true);
    cdResultArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cdResultArea_->setWidget(cdResult_);
    cdResultArea_->setGeometry(resultRect);
    connect(pcSave, &QPushButton::clicked, this, &CWizard_Save::SavePc);
    connect(cdSave, &QPushButton::clicked, this, &CWizard_Save::SaveCd);
}

void CWizard_Save::OnSetActive() {
    // Every visit starts unsaved, because the earlier pages may have changed the state since the
    // last save.
    saved_ = false;
    state_.savedFile.clear();
    const bool cd = state_.target == WizardTarget::Cd;
    // A web page is saved as a show file for this PC and then published
    // into the project folder.
    const bool web = state_.target == WizardTarget::Web;
    pc_->setText(web ? QStringLiteral("Web page") : QStringLiteral("Picture show for PC"));
    Control(kPcSave)->setAccessibleName(web ? QStringLiteral("Save the picture show as a web page")
                                            : QStringLiteral("Save the picture show for PC"));
    (cd ? cd_ : pc_)->setChecked(true);
    // Only the row of the chosen target can be used; a web page shares the PC row.
    pc_->setEnabled(!cd);
    Control(kPcSave)->setEnabled(!cd);
    cd_->setEnabled(cd);
    Control(kCdSave)->setEnabled(cd);
    const bool on[4] = {cd, cd && state_.sourceType == WizardSource::List, cd && state_.autorun,
                        cd};
    // An empty path has a meaning later: SaveCd reads an empty autorun field as no autorun wanted.
    const std::string paths[4] = {
        ProjectSettingsFile(state_),
        state_.sourceType == WizardSource::List ? state_.listPath : std::string(),
        state_.autorun ? ProjectAutorunFile(state_) : std::string(), ProjectPlayerFile(state_)};
    for (int i = 0; i < 4; ++i) {
        checks_[i]->setChecked(on[i]);
        fields_[i]->setText(cd ? kit::FromNativePath(paths[i]) : QString());
    }
    cdResult_->clear();
}

bool CWizard_Save::MayReplace(const std::string& settingsFile) {
    if (!kit::PathExists(settingsFile))
        return true;
    show::CShowParam existing;
    kit::SilentMessages quiet;
    if (!existing.ReadFile(settingsFile, quiet))
        return Messages().AskReplaceOrCancel(
            kit::Printf("\"%s\" already exists and is no picture show that can be read.\n\n"
                        "Replace the file?",
                        kit::FileNameOf(settingsFile).c_str()));
    show::CShowParam replacement = context_.record;
    FillShowSettingsFor(state_, settingsFile, kit::kVersionCode, replacement);
    // Compared as the reader gives the file's source: the full path.
    replacement.imageInfo = state_.Source();
    return Messages().AskReplaceOrCancel(
        ReplaceShowQuestion(kit::FileNameOf(settingsFile), existing, replacement));
}

bool CWizard_Save::Write(const std::string& settingsFile) {
    if (!MayReplace(settingsFile))
        return false;
    std::string error;
    if (!SaveShowSettings(state_, context_.record, settingsFile, kit::kVersionCode, &error)) {
        Messages().ShowOk(kit::Printf(Text(kCannotWrite).c_str(), error.c_str()),
                          kit::MessageIcon::Error);
        return false;
    }
    saved_ = true;
    return true;
}

bool CWizard_Save::SavePc() {
    const std::string chosen = context_.services.dialogs->ChooseSaveFileToReplace(
        this, kSettingsFilter, ProposedPcSettingsFile(state_), "ini");
    if (chosen.empty() || !Write(chosen))
        return false;
    // The page goes into a new folder beside the show's, not among the photos.
    if (state_.target == WizardTarget::Web)
        RunWebPublish(this, chosen,
                      OutputFolderBeside(kit::FolderOf(chosen), "web page", NameTakenOnDisk),
                      context_.services);
    return true;
}

bool CWizard_Save::SaveCd() {
    const std::string chosen = context_.services.dialogs->ChooseSaveFileToReplace(
        this, kSettingsFilter, kit::ToNativePathBytes(fields_[0]->text()), "ini");
    if (chosen.empty() || !Write(chosen))
        return false;
    fields_[0]->setText(kit::FromNativePath(chosen));
    // The medium carries the folder, links and all: files the show names
    // outside it go along only when the user says so.
    const CdShowCheck check = CheckCdShow(chosen, Messages());
    if (!check.notSounds.empty()) {
        Messages().ShowOk(check.notSoundsText + "\nThe CD project was not made.",
                          kit::MessageIcon::Error);
        return false;
    }
    if (!check.outside.empty() &&
        !Messages().AskYesNoDefaultNo(check.outsideText +
                                      "\nMake the CD project with these files all the same?"))
        return false;
    const bool autorun = !fields_[2]->text().isEmpty();
    const PlayerSources players = FindPlayers(context_.programFolder);
    // A link where a CD file goes (a show from elsewhere may hold one aimed
    // at a file of the user's) is never written through; the user may have
    // the link itself replaced.
    bool replaceLinks = false;
    const auto mayReplace = [this, &replaceLinks](const std::string& which) {
        replaceLinks = Messages().AskYesNo(
            "The project folder holds links where the CD's files go: " + which +
                ".\nReplace the links by the files? What they point to stays as it is.",
            kit::MessageIcon::Question);
        return replaceLinks;
    };
    CdProjectFiles files = WriteCdProject(state_.projectFolder, chosen, autorun, players);
    if (!files.links.empty()) {
        std::string which;
        for (const std::string& link : files.links)
            which += (which.empty() ? "" : ", ") + kit::FileNameOf(link);
        if (mayReplace(which))
            files = WriteCdProject(state_.projectFolder, chosen, autorun, players, true);
    }
    // The checks said what the save would write; now they say what it did.
    checks_[2]->setChecked(autorun && files.autorunInf && files.autorunSh);
    checks_[3]->setChecked(files.nativePlayer);
    std::string summary = CdProjectSummary(players, files);
    if (files.nativePlayer) {
        // Qt, GStreamer and the rest go along so that the medium plays where
        // the suite is not installed; that is a few hundred files.
        QProgressDialog progress(QStringLiteral("Copying the player's libraries..."),
                                 QStringLiteral("Cancel"), 0, 1000, this);
        progress.setWindowTitle(QStringLiteral("Picture show for USB stick or CD"));
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(500);
        const auto writeRuntime = [&] {
            return WriteCdRuntime(
                state_.projectFolder, players,
                [&progress](std::uint64_t done, std::uint64_t total) {
                    progress.setValue(total ? static_cast<int>(done * 1000 / total) : 0);
                    return !progress.wasCanceled();
                },
                replaceLinks);
        };
        CdRuntimeResult runtime = writeRuntime();
        if (runtime.linkInTheWay && !replaceLinks && mayReplace(runtime.error))
            runtime = writeRuntime();
        // What the user asks first: how large, and where it plays.
        summary = CdRuntimeSummary(runtime) +
                  "\nCopy the project folder's contents to a USB stick, or burn them onto a "
                  "CD.\n" +
                  summary;
    }
    cdResult_->setText(QString::fromStdString(summary));
    // Nothing is converted behind the author's back: the author is told
    // which files the Windows player copied beside the show will not show.
    // The list may be long, more than the page's line holds.
    if (files.windowsPlayer && !check.notForWindows.empty()) {
        cdResult_->setText(QString::fromStdString(summary + "\n" +
                                                  std::to_string(check.notForWindows.size()) +
                                                  " files will not show on Windows."));
        Messages().ShowOk(check.notForWindowsText, kit::MessageIcon::Warning);
    }
    return true;
}

void CWizard_Save::resizeEvent(QResizeEvent* event) {
    WizardSheetPage::resizeEvent(event);
    // The summary takes what a larger window gives, below and to the right.
    const QRect at = Du(88, 142, 208, 30);
    const QPoint margin = Du(0, 0, 4, 4).bottomRight();
    cdResultArea_->setGeometry(at.x(), at.y(), std::max(at.width(), width() - at.x() - margin.x()),
                               std::max(at.height(), height() - at.y() - margin.y()));
}

bool CWizard_Save::Store() {
    if (saved_)
        return true;
    if (!Messages().AskYesNo(Text(wizard_string::kNotSaved)))
        return false;
    // The answer of the save is passed on, so cancelling the file dialog here keeps the wizard
    // open.
    return state_.target == WizardTarget::Cd ? SaveCd() : SavePc();
}

} // namespace authoring
