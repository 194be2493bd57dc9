#pragma once

#include "ui/controls/LookAndFeel.h"

/** The help menu: it fades in slowly, fills the item under the pointer and marks a ticked one with a dot. */
class ZOR_HelpPopUpItemLnf : public LookAndFeel_ZOR
{
public:
    ZOR_HelpPopUpItemLnf() { menuStyle = {.fadeInMs = 300, .fillsTickedItems = false}; }
};
