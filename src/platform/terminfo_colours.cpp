#include "platform/terminfo_colours.h"

#include <unistd.h>

#ifdef VLX_HAVE_TERMINFO
#include <curses.h>
#include <term.h>
#endif

namespace vlx {

TerminfoAnswer AskTerminfo(const char* term) {
  TerminfoAnswer answer;
#ifdef VLX_HAVE_TERMINFO
  int status = 0;
  if (setupterm(term, STDOUT_FILENO, &status) != OK) {
    // 1: an entry for a hardcopy terminal, which has no colours; anything
    // else means no entry (or no database).
    answer.HasEntry = status == 1;
    return answer;
  }
  answer.HasEntry = true;
  // -1: the entry names no colour count; -2 cannot happen for "colors".
  answer.Colours = tigetnum(const_cast<char*>("colors"));
  del_curterm(cur_term);
#else
  (void)term;
#endif
  return answer;
}

}  // namespace vlx
