#pragma once
// The face recognition module page. It owns the module's five pages for its whole life and, on
// each initialisation, offers the two the logged-in user may open as tabs: realtime monitoring
// (permission 21) and the pass-through records (permission 23). The libraries, the monitoring
// tasks and the alarm records are built and kept hidden. It also seeds the five custom
// attributes that member records carry.

#include "page_form.h"

class FaceConfigForm;
class FaceLibForm;
class FaceLiveForm;
class FaceRecordForm;
class FaceRecordPassing;

namespace Ui {
class FaceForm;
}

class FaceForm : public PageForm
{
    Q_OBJECT

public:
    explicit FaceForm(QWidget* parent = nullptr);
    ~FaceForm() override;

    void InitPage() override;
    // Leaves the live page, whether or not its tab is offered.
    void OnClosePage() override;
    void InitDefaultProperty();

    FaceLibForm* GetLibPage() const { return m_pLibForm; }
    FaceConfigForm* GetTaskPage() const { return m_pConfigForm; }
    FaceLiveForm* GetLivePage() const { return m_pLiveForm; }
    FaceRecordForm* GetRecordPage() const { return m_pRecordForm; }
    FaceRecordPassing* GetPassingPage() const { return m_pPassingForm; }

private:
    // the form
    Ui::FaceForm* ui;
    // the module's pages (owned)
    FaceLibForm* m_pLibForm;
    FaceConfigForm* m_pConfigForm;
    FaceLiveForm* m_pLiveForm;
    FaceRecordForm* m_pRecordForm;
    FaceRecordPassing* m_pPassingForm;
};
