@"%~dp0zamieniacz.exe" --practice
