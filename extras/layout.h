// The two layouts of the main window: the fixed windowed one and the
// full-screen one computed from the maximised client area.
#pragma once

#include <QByteArray>
#include <QSize>

#include <vector>

namespace tyvarel {

// The controls that layouts place; the values follow the window definition.
enum class Control {
    kLabel1,
    kLabel2,
    kLabel3,
    kLabel4,
    kLabel5,
    kLabel6,
    kLabel7,
    kImage1,
    kButton1,
    kButton2,
    kButton4,
    kButton5,
    kButton6,
    kEdit1,
    kRadioGroup1,
    kRadioGroup2,
};

// The control's name in the window definition (resources/Unit1.ui): "Label1".
const char* ControlName(Control control);

struct Placement {
    Control control;
    int left;
    int top;
};

struct Layout {
    int slotFontPoints = 150;
    std::vector<Placement> placements;  // applied in order
};

// The heights that the full-screen layout reads from the controls as they are now.
struct BottomRowHeights {
    int label5 = 19, image1 = 41, button1 = 29, edit1 = 43;
    int button2 = 29, button4 = 29, button5 = 29, button6 = 28;
};

// Where the window definition puts the controls, as the window opens. The
// selectors stand there in every layout.
Layout DesignLayout();

// The full-screen layout for client width W and height H. All figures are
// pixels at 96 per inch: u = trunc(W / 4.75); the slot font f = u * 0.75
// rounded half to even; the gap g = f div 5; the bottom row is shifted by
// (W - 961) div 2, truncating toward zero. Label6 and Label7 keep their tops
// (59 and 29) in both layouts.
Layout FullScreenLayout(int width, int height, const BottomRowHeights& heights);

// The windowed layout (its slot tops and Button1's top differ from the
// window's design positions). The outer window size is 977 x 559.
Layout WindowedLayout();

constexpr int kWindowedOuterWidth = 977;
constexpr int kWindowedOuterHeight = 559;
// That outer size is the client area 961 x 520 inside the frame of the
// reference desktop (16 pixels wider, 39 higher); the client size is what holds.
constexpr int kReferenceFrameWidth = 16;
constexpr int kReferenceFrameHeight = 39;
constexpr int kWindowedClientWidth = kWindowedOuterWidth - kReferenceFrameWidth;
constexpr int kWindowedClientHeight = kWindowedOuterHeight - kReferenceFrameHeight;

// Whether the windowed frame (the outer size the windowed layout is made for,
// larger than the common managers' frames) fits a work area of `area`.
constexpr bool WindowedFrameFits(QSize area) {
    return kWindowedOuterWidth <= area.width() && kWindowedOuterHeight <= area.height();
}

}  // namespace tyvarel
