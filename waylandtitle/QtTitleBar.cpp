#include "OwnTitleBar.h"

// Built without a title bar of the program's own: Qt's stays.
void PreferOwnTitleBar()
{
}
