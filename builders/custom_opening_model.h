// Custom doors (style 512) and custom windows (style 626), fitted from library components.
#pragma once

struct ObjectRecord;

// Builds the parts of a custom door or window from its component, fitted to the opening.
//
// The components are not fitted yet: the opening keeps the parts it has.
void BuildCustomOpeningModel(ObjectRecord* opening);
