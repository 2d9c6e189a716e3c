#pragma once

class QWidget;

// Shift+F10 opens the focused control's right-click menu, as the Menu key does, in
// `window` and its dialogs; on Windows the key is left to the system and Qt, which would
// otherwise open a second menu should they open one too. A menu opened by either key
// starts on its first command, as an arrow would put it: screen readers say nothing of a
// menu until a command in it is current, so it is heard as it opens.
void OpenContextMenusOnKeys(QWidget *window);
