// The main dialog, "test ListBox click": the listing of the program's folder
// in the plain list, and the path of the row last clicked in the edit field.
#pragma once

#include <string>

#include "files/file_list.h"
#include "odlb/owner_drawn_list.h"
#include "platform/dialog.h"
#include "platform/list_box.h"
#include "platform/resources.h"
#include "thumbs/background_completion.h"

namespace orvik {

class MainDialog : public platform::Dialog {
 public:
  explicit MainDialog(platform::Window* parent = nullptr);

  bool OnInitDialog() override;
  void DoDataExchange(platform::DataExchange& exchange) override;
  bool OnSysCommand(unsigned command, long parameter) override;
  bool OnPaint() override;
  platform::Icon OnQueryDragIcon() override;
  void OnControlNotify(int id, int code) override;
  // Closing stops the thumbnails' background work at once.
  void OnOK() override;
  void OnCancel() override;

  // What the dialog listed at initialisation, and its owner-drawn lists.
  const FileList& Files() const { return FileList_; }
  ODLB_ItemListBox& ItemList() { return item_list_; }
  ODLB_DropItemListBox& DropList() { return drop_list_; }
  const BackgroundCompletion& Background() const { return background_; }

 private:
  void OnSelchangePlainList();
  void OnSelchangeItemList();
  void OnSelchangeDropList();
  // Puts the text of the list's selected row into the edit field; with no
  // selection the field keeps its text.
  template <typename List, typename RowText>
  void ShowSelectedRow(List& list, RowText row_text);

  FileList FileList_;
  platform::ListBox plain_list_;
  ODLB_ItemListBox item_list_;
  ODLB_DropItemListBox drop_list_;
  std::string editText_;
  platform::Icon appIcon_;
  // After the lists, which it updates: it goes, and its workers end, first.
  BackgroundCompletion background_;
};

}  // namespace orvik
