#pragma once
// The program's look: Qt's Fusion style with the classic desktop colours (grey button
// faces, white text boxes, a dark grey workspace, navy highlight), in which the frames'
// own colours (white captions on button faces, light yellow rule panels) read well; and the
// program's icon for all its windows.
void ApplyClassicLook();
