#pragma once
// The toolkit side of the highlight swatches: each THiliteControl gets a
// small widget of its own that the control's Draw paints and whose click
// reaches the control.

// Registers the swatch widget with the owner-drawn controls; idempotent.
void InstallHiliteSwatchWidgets();
