# A device for the Windows benchmarks under Wine, on a pseudo-terminal:
#   python3 stamping-device.py PORT_LINK LINES QUIET_SECONDS
# Once the program has opened the port and asked, it writes LINES lines
# "RI<ns>\r\n" at random pauses of 2 to 9 ms, each stamped with the raw
# monotonic clock, which Wine's performance counter reads too; then it stays
# quiet for QUIET_SECONDS and 10 more.
import os, pty, random, sys, time, tty

link, lines, quiet = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
master, slave = pty.openpty()
tty.setraw(slave)
os.symlink(os.ttyname(slave), link)
os.read(master, 16)
for _ in range(lines):
    time.sleep(random.uniform(0.002, 0.009))
    os.write(master, b"RI%d\r\n" % time.clock_gettime_ns(time.CLOCK_MONOTONIC_RAW))
time.sleep(quiet + 10)
