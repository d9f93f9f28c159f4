// The states through which each page of an extended wizard climbs. Each climb runs one action,
// and each action but the data steps has an undo operation.
#pragma once

enum TPropertyPageState : int {
    /// Not on the sheet's stack of active pages, or being taken off it.
    PPS_Inactive = 0,
    /// The sheet's DoActivate accepted the page.
    PPS_SheetActivated = 1,
    /// The page's DoActivate accepted.
    PPS_PageActivated = 2,
    /// The variables are in the controls: the page is shown and edited.
    PPS_DataLoaded = 3,
    /// The controls have been validated and saved into the variables.
    PPS_DataSaved = 4,
    /// The page's DoAction succeeded.
    PPS_PageActionDone = 5,
    /// The sheet's DoAction succeeded: the step is complete.
    PPS_SheetActionDone = 6,
};

static_assert(sizeof(TPropertyPageState) == 4);
