#pragma once
// The widget of an analysis window's header band.

// Lets the toolkit make the band's widget; idempotent.
void InstallLinkBandWidgets();
