#include "platform/terminfo_colours.h"

#include <unistd.h>

#ifdef VLX_HAVE_TERMINFO
#include <curses.h>
#include <term.h>
#endif

namespace vlx {

int TerminfoColourCount(const char* term) {
#ifdef VLX_HAVE_TERMINFO
  int error = 0;
  if (setupterm(term, STDOUT_FILENO, &error) != OK) return -1;
  const int colours = tigetnum(const_cast<char*>("colors"));
  del_curterm(cur_term);
  return colours;
#else
  (void)term;
  return -1;
#endif
}

}  // namespace vlx
