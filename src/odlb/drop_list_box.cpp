// The drop and drag handlers of the drop lists: the plain one takes the
// dropped paths as text rows, the owner-drawn item list rebuilds its rows
// from them as the start-up pass does and then completes them.
#include "odlb/drop_list_box.h"

#include "app/item_list_fill.h"
#include "app/plain_list.h"
#include "odlb/owner_drawn_list.h"
#include "platform/file_drag.h"
#include "thumbs/deferred_fill.h"
#include "trace/trace_log.h"

namespace orvik {

void DropListBox::OnControlBound() { AcceptDroppedFiles(); }

void DropListBox::OnDropFiles(const std::vector<std::string>& files) {
  Paths = files;
  if (HasWindow()) {
    SetRedraw(false);
    ResetContent();
    AddStrings(files);
    SetRedraw(true);
    FitHorizontalExtent(this);
  }
  ListBox::OnDropFiles(files);
}

void DropListBox::OnDropFileLeftOut(const std::string& shown_name) {
  TraceLocked("QueryDroppedFiles\t" + shown_name + "\tno name in the ANSI code page: left out");
}

void DropListBox::OnMouseMove() {
  ListBox::OnMouseMove();
  if (platform::primary_button_down()) StartDragOut();
}

bool DropListBox::StartDragOut() {
  if (static_cast<int>(Paths.size()) < GetCount()) return false;
  FileList selected;
  for (int row = 0; row < GetCount(); ++row) {
    if (!GetSel(row)) continue;
    std::string path = PathAt(row);
    if (!path.empty()) selected.push_back(std::move(path));
  }
  if (!selected.empty()) platform::drag_files_out(*this, selected);
  return true;
}

std::string DropListBox::PathAt(int index) const {
  return index >= 0 && index < static_cast<int>(Paths.size()) ? Paths[static_cast<std::size_t>(index)] : std::string();
}

// The rebuild works on a copy: DeleteAllRows empties `Paths`, which the pass
// then fills again row by row.
void ODLB_DropItemListBox::OnDropFiles(const std::vector<std::string>& files) {
  DropListBox::OnDropFiles(files);
  const FileList dropped = Paths;
  FillItemList(*this, dropped);
  SetODLB_D_I(*this);
}

}  // namespace orvik
