#pragma once

#include "varnix/platform/api.h"
#include "varnix/platform/controls.h"

/// Shows the progress and the log of a batch, from the host's template 209, and lets the user
/// interrupt it.
///
/// Make it with `new`. Once `Create` has succeeded it deletes itself when it closes, which can
/// happen inside `CheckForMessages`, `SetCancelled` and `CancelDialog`: give it a back-pointer, and
/// test that after each of them.
class VARNIX_API CBatchProgressDlg : public CDialog {
 public:
  /// Clears the back-pointer, then sends the finish message.
  ~CBatchProgressDlg() override;

  /// False without a display or the template. The object is then still the caller's, and inert.
  bool Create();

  /// Starts a batch of `total` transactions, titled with the host's string `titleId` and `suffix`.
  void Init(int titleId, const char* suffix, unsigned total);
  void Init(int titleId, unsigned total);
  /// Starts again under the same title, with no transactions. The argument has no effect.
  void Reset(int);
  void NextBatchTransaction();

  /// The bar of the steps within one transaction.
  void InitAtomicProgressBar(unsigned steps);
  void AdvanceAtomicProgressBar();
  void FillAtomicProgressBar();

  /// Sets status line 2, 3 or 4; any other number means line 1.
  void TransactionStatusMessage(const char* text, unsigned line);
  void ClearStatusLines();

  void PostToLog(char* line);
  void PostToLog(const char* line);
  void ClearLog();

  /// Lets the user and the application have their turn. False when the application is quitting.
  bool CheckForMessages();

  /// Ends the batch, after asking if that is `byUser`, and keeps its log in the LOG folder. Called
  /// for a batch that has finished, it closes the dialog.
  void SetCancelled(bool byUser);
  /// Whether the batch has ended, either way.
  bool GetCancelled() const { return cancelled_; }
  /// From now on the Interrupt button closes the dialog without a question.
  void ClearTerminationPrompt() { finished_ = true; }
  void CancelDialog();

  /// A variable of the host that the destructor sets to null.
  void SetBackpointer(CBatchProgressDlg** backpointer) { backpointer_ = backpointer; }
  /// A message that the destructor sends to the host's main window; 0 for none.
  void SetWindowsMessageAtFinish(int message) { finishMessage_ = message; }

  /// The buttons.
  void OnHelp();
  void OnInterrupt();
  virtual void OnLogPrint();
  virtual void OnLogSave();

  /// Writes the log, unless it is empty. A failure is not reported, and keeps the former file.
  virtual void LogSave(const char* path);

  /// The controls. Never null, but inert where the template lacks one.
  CListBox* m_pListBox() { return &log_; }
  CStatic* m_pStatus1() { return &status_[0]; }
  CStatic* m_pStatus2() { return &status_[1]; }
  CStatic* m_pStatus3() { return &status_[2]; }
  CStatic* m_pStatus4() { return &status_[3]; }
  CProgressCtrl* m_pBatchProgress() { return &batchBar_; }
  CProgressCtrl* m_pAtomicProgress() { return &atomicBar_; }
  CStatic* m_pBatchCount() { return &counter_; }
  CStatic* m_pBatchProg() { return &batchLabel_; }

 protected:
  void OnInitDialog() override;
  void OnCommand(int id) override;
  void OnOK() override {}
  void OnCancel() override { DestroyWindow(); }
  void OnPaint(varnix::platform::Canvas& canvas) override;
  void PostNcDestroy() override { delete this; }

 private:
  void ClearCounters();
  void CreateBanner();
  void KeepLog();
  void ShowEnd();

  CString title_;
  int titleId_ = 0;
  bool modeless_ = false;
  unsigned total_ = 0;
  unsigned steps_ = 0;
  unsigned done_ = 0;
  int widestLine_ = 0;
  bool cancelled_ = false;
  bool interrupted_ = false;
  bool finished_ = false;
  varnix::platform::BitmapButton help_, save_, print_, interrupt_;
  CBatchProgressDlg** backpointer_ = nullptr;
  CStatic banner_;
  int finishMessage_ = 0;

  CListBox log_;
  CStatic status_[4], counter_, batchLabel_;
  CProgressCtrl batchBar_, atomicBar_;
};
