#include "tesk/excel_lib.h"

#include "spreadsheet/application.h"

using namespace tesk;

namespace {

constexpr int kUnchangedAccess = 1;
constexpr short kDiscardChanges = 0;

Object runningApplication(const CLSID& id)
{
    IUnknown* running = nullptr;
    if (platform::findRunningInstance(id, running) != S_OK) return Object::failure(E_FAIL);

    void* application = nullptr;
    const HRESULT status = running->QueryInterface(IID_IDispatch, &application);
    running->Release();
    return FAILED(status) ? Object::failure(status) : Object::adopt(static_cast<IDispatch*>(application));
}

HRESULT askProcessId(const Object& application, DWORD& id)
{
    LONG window = 0;
    const HRESULT status = application.get("Hwnd").storeIn(window);
    if (SUCCEEDED(status)) id = platform::processOfWindow(window);
    return status;
}

/// Whether a failure is the application's own answer, and not COM's report that it cannot be reached.
bool isRefusal(HRESULT status)
{
    constexpr HRESULT kFacilityBits = 0x1FFF'0000;
    constexpr HRESULT kDispatchFacility = 0x2'0000;
    constexpr HRESULT kControlFacility = 0xA'0000; // such as while a cell is being edited
    const HRESULT facility = status & kFacilityBits;
    const bool isBusy = status == RPC_E_CALL_REJECTED || status == RPC_E_SERVERCALL_RETRYLATER;
    return isBusy || facility == kDispatchFacility || facility == kControlFacility;
}

/// Whether the process that had `id` at the start is still the application. If that has crashed or been
/// closed, the id may be another program's by now. One that refuses the question is plainly still there.
bool stillRunsAs(const Object& application, DWORD id)
{
    DWORD current = 0;
    const HRESULT status = askProcessId(application, current);
    return current == id || isRefusal(status);
}

HRESULT makeCurrent(const Reply& opened, IDispatch*& workbook, IDispatch*& worksheets)
{
    if (const HRESULT status = Object(opened).keepIn(workbook); FAILED(status)) return status;
    return Object(workbook).child("Worksheets").keepIn(worksheets);
}

} // namespace

CNqExcelLib::CNqExcelLib() = default;

CNqExcelLib::~CNqExcelLib()
{
    Release(1);
}

HRESULT CNqExcelLib::Init(int visible, int alerts)
{
    if (m_initialised) return m_workbooks ? S_OK : E_FAIL;

    if (const HRESULT status = platform::enterApartment(); FAILED(status)) return status;
    m_initialised = true;
    return CreateExcelApp(visible, alerts);
}

HRESULT CNqExcelLib::CreateExcelApp(int visible, int alerts)
{
    CLSID id{};
    HRESULT status = findApplicationClass(id);
    if (FAILED(status)) return status;

    if (!m_app && visible) runningApplication(id).keepIn(m_app);
    if (!m_app) {
        status = startApplication(id).keepIn(m_app);
        if (FAILED(status)) return status;
        m_created = true;
    }

    const Object application(m_app);
    askProcessId(application, m_processId);
    status = prepareWorkbooks(application, visible, alerts).keepIn(m_workbooks);
    if (SUCCEEDED(status)) SetUserControl(visible);
    return status;
}

HRESULT CNqExcelLib::Release(int closeAll)
{
    if (!m_initialised) return S_OK;
    m_initialised = false;

    // Held first and checked afterwards, so that the id cannot change hands in between.
    const platform::HeldProcess process(m_created ? m_processId : 0);
    const bool terminates = process.isHeld() && stillRunsAs(Object(m_app), m_processId);
    const bool quits = closeAll && m_created;

    release(m_range);
    release(m_worksheet);
    release(m_worksheets);
    if (closeAll) Object(m_workbook).call("Close", {kDiscardChanges, kEmpty, kEmpty});
    release(m_workbook);
    if (quits) Object(m_workbooks).call("Close");
    release(m_workbooks);
    if (quits) Object(m_app).call("Quit");
    release(m_app);

    platform::leaveApartment();
    if (terminates) process.terminate();
    m_created = false;
    m_processId = 0;
    return S_OK;
}

HRESULT CNqExcelLib::SetUserControl(int flag)
{
    return Object(m_app).put("UserControl", {Boolean{static_cast<VARIANT_BOOL>(flag)}});
}

HRESULT CNqExcelLib::AttachFile(const char* templatePath)
{
    if (!templatePath) return E_FAIL;
    return makeCurrent(Object(m_workbooks).call("Add", {templatePath}), m_workbook, m_worksheets);
}

HRESULT CNqExcelLib::Open(const char* path)
{
    if (!path) return E_FAIL;
    const Arguments arguments = {path,     kMissing, kMissing, kMissing, kMissing, kMissing, kMissing,
                                 kMissing, kMissing, kMissing, kMissing, kMissing, kMissing};
    return makeCurrent(Object(m_workbooks).call("Open", arguments), m_workbook, m_worksheets);
}

HRESULT CNqExcelLib::NewFile()
{
    return makeCurrent(Object(m_workbooks).call("Add", {kMissing}), m_workbook, m_worksheets);
}

HRESULT CNqExcelLib::SaveAs(const char* path)
{
    if (!path) return E_FAIL;
    const Arguments arguments = {path,     kMissing, kMissing, kMissing, kMissing, kMissing, kUnchangedAccess,
                                 kMissing, kMissing, kMissing, kMissing};
    return Object(m_workbook).call("SaveAs", arguments).status();
}

HRESULT CNqExcelLib::SaveCopyAs(const char* path)
{
    return path ? Object(m_workbook).call("SaveCopyAs", {path}).status() : E_FAIL;
}

HRESULT CNqExcelLib::Save()
{
    const Object workbook(m_workbook);
    HRESULT status = workbook.put("Saved", {Boolean{1}});
    if (FAILED(status)) return status;

    // Left marked as saved, the workbook would close without a question and its changes be lost.
    status = workbook.call("Save").status();
    if (FAILED(status)) workbook.put("Saved", {Boolean{0}});
    return status;
}
