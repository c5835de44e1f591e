#pragma once
// The layout of the results panel, in twips relative to the frame's container. The frame
// and the printed sheet both draw from these figures, so the two cannot drift apart.

namespace ResultsLayout {

struct Box {
    double x;
    double y;
    double w;
    double h;
};

// The results frame's caption, which the sheet has as its heading.
inline constexpr const char* kTitle = "Your Results!";

constexpr double kContainerWidth = 7935;
constexpr double kContainerHeight = 4575;

// The light yellow panel (255, 255, 192), and the black one under it, which shows as a
// shadow 240 to the right of and below it.
constexpr Box kPanel{240, 360, 7215, 3615};
constexpr Box kShadow{480, 600, 7215, 3615};
constexpr int kPanelRed = 255, kPanelGreen = 255, kPanelBlue = 192;

// Line1, across the panel between the upper and the lower block.
constexpr double kLineX1 = 360, kLineX2 = 7320, kLineY = 2160;

// Each caption label is 1215 x 375; its white value label, 1095 x 255 with a border and
// centred text, stands 1200 to its right.
constexpr double kCaptionWidth = 1215, kCaptionHeight = 375;
constexpr double kValueOffset = 1200;
constexpr double kValueWidth = 1095, kValueHeight = 255;
// A caption's text ends this far before its value's box at the latest (3 points on the
// sheet, 4 pixels at 96 dots to the inch). One a little too wide for one line there (by at
// most kMostSqueeze of its width) is set a little tighter; a wider one wraps.
constexpr double kCaptionGap = 60;
constexpr double kCaptionTextWidth = kValueOffset - kCaptionGap;
constexpr double kMostSqueeze = 0.08;

// One line of the summary: a caption label and its value label.
struct Row {
    const char* captionName;
    const char* caption;
    const char* valueName;
    const char* description;   // what the value is, for assistive technology
    double x;
    double y;

    constexpr Box CaptionBox() const { return {x, y, kCaptionWidth, kCaptionHeight}; }
    constexpr Box ValueBox() const { return {x + kValueOffset, y, kValueWidth, kValueHeight}; }
};

inline constexpr Row kRows[] = {
    {"lblYear", "Cycle Year:", "lblCycleYear", "Cycle Year", 1440, 720},
    {"Label1", "Rank testing for:", "lblRank", "Rank testing for", 1440, 1200},
    {"Label2", "AFSC testing in:", "lblAFSC", "AFSC testing in", 1440, 1680},
    {"Label5", "EPR Points:", "lblEPR", "EPR Points", 4320, 720},
    {"Label6", "Medal Points:", "lblMedal", "Medal Points", 4320, 1200},
    {"Label7", "Total Points:", "lblTotal", "Total Points", 4320, 1680},
    {"Label3", "Time in Grade Points:", "lblTIG", "Time in Grade Points", 1440, 2400},
    {"Label4", "Time in Service Points:", "lblTIS", "Time in Service Points", 1440, 3240},
    {"Label9", "PFE Score Needed:", "lblPFE", "PFE Score Needed", 4320, 2400},
    {"Label8", "SKT Score Needed:", "lblSKT", "SKT Score Needed", 4320, 3120},
};

} // namespace ResultsLayout
