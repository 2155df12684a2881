#include "app/VarnelApp.hpp"

#include "app/VarnelDlg.hpp"

bool CVarnelApp::InitInstance() {
    CVarnelDlg dlg;
    dlg.DoModal();
    return false;
}
