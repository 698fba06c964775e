// Until the dialog exists, Orvik prints the listing of the folder that holds
// its program file: the data the dialog will show.
#include <iostream>

#include "files/arguments.h"
#include "files/folder_listing.h"
#include "files/path_primitives.h"

int main() {
  const orvik::FileList arguments = orvik::get_arv();
  const std::string program = arguments.empty() ? std::string() : arguments.front();
  for (const std::string& entry : orvik::list_folder(orvik::dir_part(program))) std::cout << entry << '\n';
  return 0;
}
