#pragma once

namespace ui {

// Fonts and text need Qt's GUI application object. A program makes its own before it shows a
// window; code that measures or renders without one (screen tests, headless rendering) gets an
// off-screen one here.
class GuiRuntime {
public:
    static void ensure();
    // Qt's raster painter hands each large fill (a gradient, a scaled picture) to Qt's global pool
    // a piece per thread and waits for them. For a phone-sized window redrawn 60 times a second,
    // waking several threads for every fill costs more than the fill itself: one helper keeps the
    // hand-over small. Nothing else here uses that pool.
    static void keepOnePaintingHelper();
    // A window asked to repaint waits 5 ms by default for further requests before it paints. Our
    // window host already gathers a frame's changes into one request, so the wait only costs the
    // main thread a wake-up on every frame: it paints on the next turn of the loop instead. Call it
    // before the first window is shown.
    static void repaintOnTheNextTurn();
};

} // namespace ui
