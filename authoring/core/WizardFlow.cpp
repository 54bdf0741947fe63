/*
 * Walks the wizard's pages in enum order and passes over those the target does not use. Both
 * directions go through Step, which hands back the same page at either end.
 */
#include "authoring/core/WizardFlow.h"

namespace authoring {
namespace {

bool SkippedFor(WizardPage page, WizardTarget target) {
    if (target == WizardTarget::Web)
        return page == WizardPage::Autoplay;
    return target == WizardTarget::Pc &&
           (page == WizardPage::Projekt || page == WizardPage::Autoplay);
}

WizardPage Step(WizardPage page, int delta) {
    const int index = static_cast<int>(page) + delta;
    if (index < 0 || index >= kWizardPageCount)
        return page;
    return static_cast<WizardPage>(index);
}

} // namespace

WizardPage NextPage(WizardPage page, WizardTarget target) {
    WizardPage next = Step(page, 1);
    // Use and Save must never be skipped: Step returns an end page unchanged, so this loop would
    // not finish. For Pc, Use leads past Projekt and Autoplay to Window.
    while (next != page && SkippedFor(next, target))
        next = Step(next, 1);
    return next;
}

WizardPage PreviousPage(WizardPage page, WizardTarget target) {
    WizardPage previous = Step(page, -1);
    while (previous != page && SkippedFor(previous, target))
        previous = Step(previous, -1);
    return previous;
}

WizardButtons ButtonsFor(WizardPage page) {
    WizardButtons buttons;
    buttons.back = page != WizardPage::Use;
    buttons.next = page != WizardPage::Save;
    return buttons;
}

bool ShowsQuickInfo(WizardPage page) {
    return page == WizardPage::Use || page == WizardPage::Projekt || page == WizardPage::Save;
}

} // namespace authoring
