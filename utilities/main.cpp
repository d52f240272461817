// QRVUTL: league set-up and maintenance, started by QRV through the
// hand-off file.
int main() { return 0; }
