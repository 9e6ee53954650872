#pragma once
// The print render's pages on the toolkit: a painter over a printer (or any
// paint device with a resolution, such as an image standing in for paper).

#include <memory>
#include <string>

#include "platform/drawing/print_render.h"

class QPaintDevice;
class QPrinter;

// Pages of a paint device; the device must outlive the print device. New
// pages need a printer (or PDF writer); other devices have one page.
std::unique_ptr<TPrintDevice> NewQtPrintDevice(QPaintDevice* device);
// A PDF file at path of pages of the given size in points, the origin at the
// paper's top-left corner, resolution dots per inch.
std::unique_ptr<TPrintDevice> NewPdfPrintDevice(const std::string& path, double widthPoints,
                                                double heightPoints, int32_t resolution = 1200);
// The printer behind a print device made by NewPdfPrintDevice (nil otherwise).
QPrinter* PrinterOf(TPrintDevice* device);
