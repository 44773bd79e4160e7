// The frame commands that open the value dialogs: Smooth (kCmdEditSmoothDialog), the custom line
// weight (kCmdDesignLineWeight), Move, Rotate and their whole-plan forms, and the Ceiling/Floor
// Builder (kCmdDesignCeilingFloor).
#pragma once

void RegisterDialogCommands();
