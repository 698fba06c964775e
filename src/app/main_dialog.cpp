/*
 * Fills three lists with the entries of one folder and copies the path of the selected row into
 * the edit field. OnInitDialog lays out the lists, reads the folder once into FileList_ and fills
 * all three from it. Later, OnControlNotify sends selection changes through ShowSelectedRow. The
 * background pass serves the two owner-drawn lists from before their filling until OnOK or
 * OnCancel stops it.
 */
#include "app/main_dialog.h"

#include "app/about_dialog.h"
#include "app/anchor_layout.h"
#include "app/item_list_fill.h"
#include "app/plain_list.h"
#include "files/arguments.h"
#include "files/folder_listing.h"
#include "files/path_primitives.h"
#include "platform/system_metrics.h"
#include "res/resource_ids.h"
#include "thumbs/deferred_fill.h"

namespace orvik {
namespace {

constexpr int kPlainRowHeight = 18;
constexpr int kItemRowHeight = 20;
constexpr unsigned kSysCommandMask = 0xFFF0;  // the low four bits are the system's own

}  // namespace

MainDialog::MainDialog(platform::Window* parent)
    : Dialog(IDD_ORVIK_MAIN, parent), appIcon_(platform::load_icon(IDR_MAINFRAME)) {}

// Ties the list members to their controls and carries the field's text to or from editText_, in
// the direction UpdateData asks for.
void MainDialog::DoDataExchange(platform::DataExchange& exchange) {
  exchange.Control(IDC_PLAIN_LIST, plain_list_);
  exchange.Control(IDC_ITEM_LIST, item_list_);
  exchange.Control(IDC_DROP_LIST, drop_list_);
  exchange.Text(IDC_PATH_EDIT, editText_);
}

bool MainDialog::OnInitDialog() {
  Dialog::OnInitDialog();

  if (auto menu = GetSystemMenu()) {
    const std::string about = platform::load_string(IDS_ABOUTBOX);
    // Without a caption the menu gets neither the entry nor a dangling separator.
    if (!about.empty()) {
      menu->AppendSeparator();
      menu->AppendString(IDM_ABOUTBOX, about);
    }
  }

  SetIcon(appIcon_, true);
  SetIcon(appIcon_, false);

  // The lists reach down to the dialog's bottom edge, whatever the template
  // and the screen's resolution made of its height.
  for (const int list : {IDC_PLAIN_LIST, IDC_ITEM_LIST, IDC_DROP_LIST}) {
    // With the bottom flag alone the other three edges keep their places, so just the height
    // changes.
    AnchorToParent(Handle(), GetDlgItem(list), ANCHOR_BOTTOM, 0.0);
  }

  plain_list_.SetItemHeight(0, kPlainRowHeight);
  item_list_.SetRowHeight(kItemRowHeight);
  drop_list_.SetRowHeight(kItemRowHeight);

  const FileList arguments = get_arv();
  const std::string program = arguments.empty() ? std::string() : arguments.front();
  FileList_ = list_folder(dir_part(program));
  FillPlainList(FileList_, &plain_list_);
  // FillItemList stops looking up thumbnails after its first second; the rows it leaves without
  // one are this pass's work.
  background_.Serve(item_list_);
  background_.Serve(drop_list_);
  FillItemList(item_list_, FileList_);
  SetODLB_D_I(item_list_);
  FillItemList(drop_list_, FileList_);
  SetODLB_D_I(drop_list_);
  return true;
}

// The message table: which handler each control notification reaches.
void MainDialog::OnControlNotify(int id, int code) {
  if (code != platform::kListSelectionChange) return;
  switch (id) {
    case IDC_PLAIN_LIST:
      OnSelchangePlainList();
      break;
    case IDC_ITEM_LIST:
      OnSelchangeItemList();
      break;
    case IDC_DROP_LIST:
      OnSelchangeDropList();
      break;
    default:
      break;
  }
}

template <typename List, typename RowText>
void MainDialog::ShowSelectedRow(List& list, RowText row_text) {
  // Reading the controls first keeps the members current; with no row selected the field then
  // keeps its text.
  UpdateData(true);
  const int row = list.GetCurSel();
  if (row < 0) return;
  editText_ = row_text(row);
  UpdateData(false);
}

// The field shows the clicked row's own path: the plain list sorts its rows
// and the drop list is refilled by drops, so the row's position in the
// listing would name another file.
void MainDialog::OnSelchangePlainList() {
  ShowSelectedRow(plain_list_, [this](int row) { return plain_list_.GetText(row); });
}

void MainDialog::OnSelchangeItemList() {
  // The row displays a shortened label, so the full path is asked for instead of the text.
  ShowSelectedRow(item_list_, [this](int row) { return item_list_.GetPath(row); });
}

void MainDialog::OnSelchangeDropList() {
  ShowSelectedRow(drop_list_, [this](int row) { return drop_list_.GetPath(row); });
}

bool MainDialog::OnSysCommand(unsigned command, long) {
  // The low bits are cleared before comparing, as 0xF012 becomes 0xF010, so IDM_ABOUTBOX must
  // itself end in four zero bits to match.
  if ((command & kSysCommandMask) != IDM_ABOUTBOX) return false;
  AboutDialog about;
  about.DoModal();
  return true;
}

bool MainDialog::OnPaint() {
  if (!IsIconic()) return false;
  platform::MinimizedPaint paint(*this);
  paint.EraseIconBackground();
  const int icon_width = platform::system_metric(platform::SystemMetric::kIconWidth);
  const int icon_height = platform::system_metric(platform::SystemMetric::kIconHeight);
  platform::Rect client;
  GetClientRect(client);
  // Adding 1 rounds an odd gap up: a client 37 wide and an icon 32 wide give 3, not 2.
  paint.DrawIcon(appIcon_, (client.width() - icon_width + 1) / 2, (client.height() - icon_height + 1) / 2);
  return true;
}

platform::Icon MainDialog::OnQueryDragIcon() { return appIcon_; }

void MainDialog::OnOK() {
  // The pass works on lists that belong to this dialog, so it is stopped before the base class
  // closes the window; OnCancel keeps the same order.
  background_.Stop();
  Dialog::OnOK();
}

void MainDialog::OnCancel() {
  background_.Stop();
  Dialog::OnCancel();
}

}  // namespace orvik
