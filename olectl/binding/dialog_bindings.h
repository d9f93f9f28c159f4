// The data bindings of a dialog's controls, connected once all of them exist.
#pragma once

namespace Ryk {

class CWnd;

/// Gives each binding of the dialog's controls its data source, named until now by control id,
/// and lets the data sources read their columns into the bound controls.
void ConnectDialogBindings(CWnd* dialog);

} // namespace Ryk
