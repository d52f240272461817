/* The plain read the real import is measured against: the file in 64 KiB
 * reads, its lines found by memchr, nothing copied; prints the count. */
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

int main(int argc, char** argv) {
  static char buffer[64 * 1024];
  if (argc < 2) return 2;
  const int fd = open(argv[1], O_RDONLY);
  if (fd < 0) return 1;
  long lines = 0;
  ssize_t got;
  while ((got = read(fd, buffer, sizeof buffer)) > 0) {
    const char* next = buffer;
    const char* const end = buffer + got;
    const char* lf;
    while ((lf = memchr(next, '\n', (size_t)(end - next))) != NULL) {
      ++lines;
      next = lf + 1;
    }
  }
  close(fd);
  printf("%ld\n", lines);
  return 0;
}
