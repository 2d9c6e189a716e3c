#pragma once

// Gives assistive tools (AT-SPI on Linux, UI Automation on Windows) the program's own
// interfaces where Qt's fall short: the lists of check boxes and the line boxes.
void InstallAccessibility();
