#include "extras/layout.h"

#include <cmath>
#include <iterator>

namespace tyvarel {
namespace {

// Round half to even, as for a value that ends in .0, .25, .5 or .75.
int RoundHalfEven(long double v) {
    const long double floor = std::floor(v);
    const long double frac = v - floor;
    long long n = static_cast<long long>(floor);
    if (frac > 0.5L || (frac == 0.5L && (n % 2 != 0))) ++n;
    return static_cast<int>(n);
}

constexpr int kLabel6Top = 59;
constexpr int kLabel7Top = 29;
constexpr Placement kSelectors[] = {{Control::kRadioGroup1, 8, 16},
                                    {Control::kRadioGroup2, 262, 16}};

Layout WithSelectors(Layout layout) {
    layout.placements.insert(layout.placements.end(), std::begin(kSelectors), std::end(kSelectors));
    return layout;
}

}  // namespace

const char* ControlName(Control control) {
    static const char* const kNames[] = {"Label1",  "Label2",  "Label3",      "Label4",
                                         "Label5",  "Label6",  "Label7",      "Image1",
                                         "Button1", "Button2", "Button4",     "Button5",
                                         "Button6", "Edit1",   "RadioGroup1", "RadioGroup2"};
    return kNames[static_cast<int>(control)];
}

Layout DesignLayout() {
    Layout layout;
    layout.slotFontPoints = 150;
    layout.placements = {
        {Control::kLabel1, 23, 157},         {Control::kLabel2, 258, 153},
        {Control::kLabel3, 503, 153},        {Control::kLabel4, 741, 155},
        {Control::kLabel5, 19, 475},         {Control::kLabel6, 696, kLabel6Top},
        {Control::kLabel7, 792, kLabel7Top}, {Control::kImage1, 80, 457},
        {Control::kButton1, 324, 468},       {Control::kButton2, 551, 468},
        {Control::kEdit1, 411, 463},         {Control::kButton4, 718, 468},
        {Control::kButton5, 800, 468},       {Control::kButton6, 635, 468},
    };
    return WithSelectors(layout);
}

Layout FullScreenLayout(int width, int height, const BottomRowHeights& h) {
    const int u = static_cast<int>(std::trunc(static_cast<long double>(width) / 4.75L));
    const int f = RoundHalfEven(static_cast<long double>(u) * 0.75L);
    const int g = f / 5;
    const int slotTop = (height - u) / 2;
    const int d = (width - 961) / 2;  // C++ division truncates toward zero
    Layout layout;
    layout.slotFontPoints = f;
    layout.placements = {
        {Control::kLabel1, g, slotTop},
        {Control::kLabel2, u + 2 * g, slotTop},
        {Control::kLabel3, 2 * u + 3 * g, slotTop},
        {Control::kLabel4, 3 * u + 4 * g, slotTop},
        {Control::kLabel5, d + 19, height - h.label5 - 25},
        {Control::kImage1, d + 80, height - h.image1 - 22},
        {Control::kButton1, d + 324, height - h.button1 - 23},
        {Control::kEdit1, d + 411, height - h.edit1 - 14},
        {Control::kButton2, d + 551, height - h.button2 - 23},
        {Control::kButton6, d + 635, height - h.button6 - 23},
        {Control::kButton4, d + 718, height - h.button4 - 23},
        {Control::kButton5, d + 800, height - h.button5 - 23},
        {Control::kLabel7, width - 169, kLabel7Top},
        {Control::kLabel6, width - 265, kLabel6Top},
    };
    return WithSelectors(layout);
}

Layout WindowedLayout() {
    Layout layout;
    layout.slotFontPoints = 150;
    layout.placements = {
        {Control::kLabel1, 23, 153},         {Control::kLabel2, 258, 153},
        {Control::kLabel3, 503, 153},        {Control::kLabel4, 741, 153},
        {Control::kLabel5, 19, 475},         {Control::kImage1, 80, 457},
        {Control::kButton1, 324, 471},       {Control::kEdit1, 411, 463},
        {Control::kButton2, 551, 468},       {Control::kButton6, 635, 468},
        {Control::kButton4, 718, 468},       {Control::kButton5, 800, 468},
        {Control::kLabel7, 792, kLabel7Top}, {Control::kLabel6, 696, kLabel6Top},
    };
    return WithSelectors(layout);
}

}  // namespace tyvarel
