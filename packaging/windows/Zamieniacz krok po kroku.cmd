@"%~dp0zamieniacz.exe" --steps
