#pragma once
// The order of the show wizard's pages and the buttons each page offers. A
// show for this PC has no project folder and no autorun file, so those two
// pages are passed over in both directions; a web page has no autorun file,
// and its project folder is where the page is written.

namespace authoring {

enum class WizardPage { Use, Projekt, Autoplay, Window, Bg, Ctrl, Src, Save };
inline constexpr int kWizardPageCount = 8;

enum class WizardTarget { Pc = 0, Cd = 1, Web = 2 };

/// The page Next leads to; the same page on the last one.
WizardPage NextPage(WizardPage page, WizardTarget target);
/// The page Back leads to; the same page on the first one.
WizardPage PreviousPage(WizardPage page, WizardTarget target);

struct WizardButtons {
    bool back = false;
    bool next = false;
    bool finish = true;
    bool operator==(const WizardButtons&) const = default;
};

/// Finish is on every page; Back from the first page and Next from the last
/// lead nowhere and are off.
WizardButtons ButtonsFor(WizardPage page);

/// The pages that open the Quick Info panel when they become active.
bool ShowsQuickInfo(WizardPage page);

} // namespace authoring
