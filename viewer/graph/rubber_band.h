#pragma once
// The rubber-band zoom: a rectangle drawn while a cursor is dragged over the
// main graph, and the zoom to it when the mouse is released.
namespace viewer::graph {

// Notes where the graph's cursors are as the band is armed.
void armRubberBand(int panel, int control);
void rubberBandDrag(int panel, int control);
void rubberBandRelease(int panel, int control);

}  // namespace viewer::graph
